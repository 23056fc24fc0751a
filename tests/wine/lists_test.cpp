// The list boxes as a script's user meets them: the captioned Listbox and
// the pop-up lists Listbox2 and Listbox3 laid over the host's document
// windows, picked from with the mouse and the keyboard through the dialog
// manager, and the exact bytes handed back to the host.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/limits.h"
#include "tests/wine/harness.h"

namespace {

constexpr int kList = 1010;
const char kColours[] = "Red\rGreen\rBlue";

// `length` letters, a to z over and over.
std::string Letters(size_t length) {
  std::string letters;
  for (size_t i = 0; i < length; ++i) letters += static_cast<char>('a' + i % 26);
  return letters;
}

std::string ListboxText(const std::string& entries) { return "Choose a colour:|" + entries + "|Colours|Take|Later"; }

// Listbox2 and Listbox3: target name, entries, then X, Y, W and H.
std::string PopupText(const std::string& target, const std::string& entries, const std::string& place = "") {
  return target + "|" + entries + (place.empty() ? "" : "|" + place);
}

std::vector<std::string> Entries(const DialogSnapshot& dialog) {
  const ControlSnapshot* list = dialog.Control(kList);
  return list != nullptr ? list->items : std::vector<std::string>{"(no list)"};
}

std::string ShownEntries(const std::vector<std::string>& entries) {
  std::string text = "{";
  for (const std::string& entry : entries) text += (text.size() > 1 ? ", " : "") + Shown(entry);
  return text + "}";
}

// Every case starts without document windows: the pop-ups lie over those
// the case opens, back to front, so the last is in front.
class Lists : public testing::Test {
 protected:
  void SetUp() override {
    CloseAllDocuments();
    ActivateHostFrame();
  }
  void TearDown() override { CloseAllDocuments(); }

  static std::vector<HWND> OpenDocuments(const std::vector<std::string>& titles) {
    CloseAllDocuments();
    std::vector<HWND> documents;
    for (const std::string& title : titles) documents.push_back(OpenDocument(title));
    PumpMessages();
    return documents;
  }
};

using Listbox = Lists;
using PopupLists = Lists;

TEST_F(Listbox, ShowsItsFieldsWithTheFirstEntryChosen) {
  const CallResult call =
      Call("Movara-Listbox", "W\x8Ahlen Sie:|\x80pfel\r\xE3M\x9Fller\xD2|Obst|Gut|Sp\x8Ater", {"key esc"});
  ASSERT_EQ(1u, call.dialogs.size());
  const DialogSnapshot& dialog = call.dialogs[0];
  EXPECT_EQ("Obst", dialog.title);
  EXPECT_EQ("W\xE4hlen Sie:", dialog.Control(23013)->text);
  EXPECT_EQ("Gut", dialog.Control(1005)->text);
  EXPECT_EQ("Sp\xE4ter", dialog.Control(1007)->text);
  // Mac Roman „ ü “ show as the Windows-1252 characters.
  EXPECT_EQ((std::vector<std::string>{"\xC4pfel", "\x84M\xFCller\x93"}), Entries(dialog)) << ShownEntries(Entries(dialog));
  EXPECT_EQ(kList, dialog.focusId);
  EXPECT_EQ(0, dialog.Control(kList)->selection) << "the first entry is chosen at the start";

  // Fewer fields than the box reads: every template text is replaced.
  const CallResult few = Call("Movara-Listbox", "Label only", {"press 1007"});
  ASSERT_EQ(1u, few.dialogs.size());
  EXPECT_EQ("", few.dialogs[0].title);
  for (int id : {1005, 1007}) EXPECT_EQ("", few.dialogs[0].Control(id)->text) << "control " << id;
  EXPECT_EQ("#2|", few.result());
}

TEST_F(Listbox, AnswersTheButtonAndTheChosenEntry) {
  const struct {
    std::string entries;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      {kColours, {"press 1005"}, "#1|Red"},  // the first entry is chosen at the start
      {kColours, {"key enter"}, "#1|Red"},
      {kColours, {"choose 1010=2", "key enter"}, "#1|Blue"},
      {kColours, {"dblclick 1010=2"}, "#1|Blue"},
      {kColours, {"click 1010=1", "press 1005"}, "#1|Green"},  // a click only chooses
      {kColours, {"click 1010=1", "press 1007"}, "#2|"},       // the second button reports no entry
      {kColours, {"key esc"}, "#0"},
      {kColours, {"close"}, "#0"},
      // Tab order: first button, second button, list.
      {kColours, {"key tab", "key tab", "key enter"}, "#2|"},
      // The empty middle line is an entry of its own.
      {"a\r\rb", {"dblclick 1010=1"}, "#1|"},
      // Entries come back as they stand, converted back to Mac Roman: a
      // line feed stays part of its entry.
      {"\x80pfel\r\x9B" "bel", {"dblclick 1010=1"}, "#1|\x9B" "bel"},
      {"\x80pfel", {"key enter"}, "#1|\x80pfel"},
      {"a\r\nb", {"choose 1010=1", "key enter"}, "#1|\nb"},
      // „Müller“ and 10 – 20 €… come back as the bytes they came as, and so
      // does every other byte above 0x7F.
      {kQuotedLines, {"key enter"}, "#1|\xE3M\x9Fller\xD2"},
      {kQuotedLines, {"choose 1010=1", "key enter"}, "#1|10 \xD0 20 \xDB\xC9"},
      {HighBytes(0), {"key enter"}, "#1|" + HighBytes(0)},
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-Listbox", ListboxText(c.entries), c.steps);
    SCOPED_TRACE("Listbox with entries " + Shown(c.entries) + ", steps " + Shown(c.steps.front()) + "...");
    EXPECT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

TEST_F(PopupLists, EntriesFromTheSecondField) {
  // Listbox keeps every line, empty ones too, and always lists one entry;
  // the pop-ups skip empty lines.
  const struct {
    const char* function;
    std::string entries;
    std::vector<std::string> listed;
  } cases[] = {
      {"Movara-Listbox", "a\r\rb", {"a", "", "b"}},
      {"Movara-Listbox", "a\rb\r", {"a", "b", ""}},
      {"Movara-Listbox", "", {""}},
      {"Movara-Listbox", "\r", {"", ""}},
      {"Movara-Listbox", "Zitrone\rBirne\r\x80pfel", {"Zitrone", "Birne", "\xC4pfel"}},  // not sorted
      {"Movara-Listbox2", "a\r\rb\r", {"a", "b"}},
      {"Movara-Listbox2", "\r\ra", {"a"}},
      {"Movara-Listbox2", "", {}},
      {"Movara-Listbox3", "a\r\rb\r", {"a", "b"}},
      {"Movara-Listbox3", "\r\r", {}},
      {"Movara-Listbox3", "Zitrone\rBirne\r\x80pfel", {"Zitrone", "Birne", "\xC4pfel"}},
  };
  for (const auto& c : cases) {
    const bool popup = std::string(c.function) != "Movara-Listbox";
    const CallResult call = Call(c.function, popup ? PopupText("", c.entries) : ListboxText(c.entries), {"key esc"});
    ASSERT_EQ(1u, call.dialogs.size()) << c.function;
    EXPECT_EQ(c.listed, Entries(call.dialogs[0]))
        << c.function << " with " << Shown(c.entries) << ": listed " << ShownEntries(Entries(call.dialogs[0]));
  }
}

TEST_F(PopupLists, AnswerTheEntryAloneOrNothing) {
  const struct {
    const char* function;
    std::string entries;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      {"Movara-Listbox2", kColours, {"key enter"}, "Red"},  // the first entry is chosen at the start
      {"Movara-Listbox2", kColours, {"choose 1010=2", "key enter"}, "Blue"},
      {"Movara-Listbox2", kColours, {"dblclick 1010=2"}, "Blue"},
      {"Movara-Listbox2", kColours, {"click 1010=1", "key enter"}, "Green"},
      {"Movara-Listbox2", kColours, {"click 1010=1", "key esc"}, "#0"},  // a click alone is no answer
      {"Movara-Listbox2", kColours, {"key esc"}, "#0"},
      {"Movara-Listbox2", kColours, {"close"}, "#0"},
      {"Movara-Listbox2", "", {"key enter"}, "#0"},  // nothing to pick
      {"Movara-Listbox2", "\x80pfel\rBirne", {"key enter"}, "\x80pfel"},
      // The first click, or a key that moves the selection, is a pick at once.
      {"Movara-Listbox3", kColours, {"click 1010=1"}, "Green"},
      {"Movara-Listbox3", kColours, {"dblclick 1010=2"}, "Blue"},
      {"Movara-Listbox3", kColours, {"key down"}, "Red"},
      {"Movara-Listbox3", kColours, {"key enter"}, "#0"},  // nothing is chosen at the start
      {"Movara-Listbox3", kColours, {"key esc"}, "#0"},
      {"Movara-Listbox3", kColours, {"close"}, "#0"},
      {"Movara-Listbox3", "Birne\r\x80pfel", {"click 1010=1"}, "\x80pfel"},
      {"Movara-Listbox3", "Birne\r\na", {"click 1010=1"}, "\na"},
  };
  for (const auto& c : cases) {
    const CallResult call = Call(c.function, PopupText("Kunden", c.entries, "10|20|150|200"), c.steps);
    SCOPED_TRACE(std::string(c.function) + " with entries " + Shown(c.entries) + ", steps " + Shown(c.steps.front()) +
                 "...");
    EXPECT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

TEST_F(PopupLists, StartWithTheListFocusedAndListbox3WithNothingChosen) {
  const struct {
    const char* function;
    int selection;
  } cases[] = {{"Movara-Listbox2", 0}, {"Movara-Listbox3", -1}};
  for (const auto& c : cases) {
    OpenDocuments({"Kunden"});
    const CallResult call = Call(c.function, PopupText("Kunden", kColours, "10|20|150|200"), {"key esc"});
    ASSERT_EQ(1u, call.dialogs.size()) << c.function;
    const DialogSnapshot& popup = call.dialogs[0];
    EXPECT_EQ(c.selection, popup.Control(kList)->selection) << c.function;
    // Listbox3 sets no focus: the dialog manager gives it to the list, the
    // one tab stop, when the pop-up is activated.
    EXPECT_EQ(kList, popup.focusId) << c.function;
    EXPECT_EQ("", popup.title) << c.function;
  }
}

// Listbox3 keeps an escape flag across calls, set by an Escape key message
// that reaches its procedure. Under the dialog manager none does: the list
// holds the focus from the start, so the key-down is turned into IDCANCEL
// by IsDialogMessage and the key-up goes to the list box, which keeps it.
// An Escape therefore cancels the pop-up it was pressed in, and never the
// pick in the next one.
TEST_F(PopupLists, EscapeInListbox3CancelsOnlyItsOwnPopup) {
  const struct {
    const char* function;
    std::vector<std::string> steps;
    std::string result;
  } calls[] = {
      {"Movara-Listbox3", {"key esc"}, "#0"},
      {"Movara-Listbox3", {"click 1010=1"}, "Green"},
      {"Movara-Listbox3", {"key tab", "key esc"}, "#0"},
      {"Movara-Listbox3", {"key down"}, "Red"},
      {"Movara-Listbox3", {"close"}, "#0"},
      {"Movara-Listbox3", {"dblclick 1010=2"}, "Blue"},
      {"Movara-Listbox2", {"key esc"}, "#0"},
      {"Movara-Listbox3", {"click 1010=0"}, "Red"},
  };
  OpenDocuments({"Kunden"});
  for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    const auto& c = calls[i];
    const CallResult call = Call(c.function, PopupText("Kunden", kColours, "10|20|150|200"), c.steps);
    EXPECT_EQ(c.result, call.result()) << "call " << i << ", " << c.function << " with " << c.steps.size()
                                       << " steps: seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

// How another program hands the pop-up an Escape as it is activated. A
// posted key waits in the queue and goes through the modal loop before the
// scripted user's first step, which comes with a timer tick, sent only
// when the queue is empty. A sent key goes straight to the procedure; it
// is sent once the activation is over, since the focus the list gets then
// clears the flag.
enum class Delivery { kNone, kPostedKeyDown, kPostedKeyUp, kSentKeyDown };
Delivery gDelivery = Delivery::kNone;
HHOOK gActivationHook = nullptr;
HHOOK gMessageHook = nullptr;
constexpr UINT kSendEscape = WM_APP + 0x20;

LRESULT CALLBACK DeliverOnActivation(int code, WPARAM wParam, LPARAM lParam) {
  char className[16] = "";
  GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className);
  if (code == HCBT_ACTIVATE && gDelivery != Delivery::kNone && lstrcmpA(className, "#32770") == 0) {
    HWND popup = reinterpret_cast<HWND>(wParam);
    switch (gDelivery) {
      case Delivery::kPostedKeyDown: PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0x00010001); break;
      case Delivery::kPostedKeyUp: PostMessageA(popup, WM_KEYUP, VK_ESCAPE, 0xC0010001); break;
      case Delivery::kSentKeyDown: PostThreadMessageA(GetCurrentThreadId(), kSendEscape, wParam, 0); break;
      case Delivery::kNone: break;
    }
    gDelivery = Delivery::kNone;
  }
  return CallNextHookEx(gActivationHook, code, wParam, lParam);
}

LRESULT CALLBACK SendWhenItsTurnComes(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message->hwnd == nullptr && message->message == kSendEscape) {
    SendMessageA(reinterpret_cast<HWND>(message->wParam), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  }
  return CallNextHookEx(gMessageHook, code, wParam, lParam);
}

// An Escape sent to the Listbox3 pop-up window itself by another program,
// not typed into its list, reaches its procedure and sets the escape flag:
// the pop-up stays open, and the user's pick then answers "#0". A posted
// key-down is no such case: the dialog manager makes it a cancel, as it
// does a typed Escape. The focus the next pop-up's list gets clears the
// flag, so its pick counts again. Listbox2 has no flag.
TEST_F(PopupLists, AnEscapeSentToListbox3MakesItsPickACancel) {
  const struct {
    const char* function;
    Delivery delivery;
    size_t dialogs;  // snapshots: 2 when the pop-up was still there to look at
    std::string result;
  } calls[] = {
      {"Movara-Listbox3", Delivery::kSentKeyDown, 2, "#0"},
      {"Movara-Listbox3", Delivery::kNone, 2, "Green"},
      {"Movara-Listbox3", Delivery::kPostedKeyUp, 2, "#0"},
      {"Movara-Listbox3", Delivery::kNone, 2, "Green"},
      {"Movara-Listbox3", Delivery::kPostedKeyDown, 0, "#0"},
      {"Movara-Listbox3", Delivery::kNone, 2, "Green"},
      {"Movara-Listbox2", Delivery::kPostedKeyUp, 2, "Green"},
  };
  OpenDocuments({"Kunden"});
  gActivationHook = SetWindowsHookExA(WH_CBT, DeliverOnActivation, nullptr, GetCurrentThreadId());
  gMessageHook = SetWindowsHookExA(WH_GETMESSAGE, SendWhenItsTurnComes, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, gActivationHook);
  ASSERT_NE(nullptr, gMessageHook);
  for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    const auto& c = calls[i];
    SCOPED_TRACE("call " + std::to_string(i) + ", " + c.function + " with delivery " +
                 std::to_string(static_cast<int>(c.delivery)));
    gDelivery = c.delivery;
    const std::string pick = std::string(c.function) == "Movara-Listbox2" ? "dblclick 1010=1" : "click 1010=1";
    const CallResult call = Call(c.function, PopupText("Kunden", kColours, "10|20|150|200"), {"look", pick});
    EXPECT_EQ(Delivery::kNone, gDelivery) << "the pop-up was never activated";
    EXPECT_EQ(c.dialogs, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
  UnhookWindowsHookEx(gMessageHook);
  UnhookWindowsHookEx(gActivationHook);
  gMessageHook = gActivationHook = nullptr;
  gDelivery = Delivery::kNone;
}

TEST_F(PopupLists, LieOverTheDocumentTheFirstFieldFinds) {
  const int frame = GetSystemMetrics(SM_CYFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // `target` indexes `documents`; -1: no placement. The two pop-ups place
  // themselves alike; the rows share them out.
  const struct {
    const char* function;
    std::vector<std::string> documents;
    std::string name, place;
    int target;
    int x, y, width, height;
  } cases[] = {
      {"Movara-Listbox2", {"Kunden"}, "Kunden", "10|20|150|200", 0, 10, 20, 150, 200},
      {"Movara-Listbox3", {"Kunden"}, "Kunden", "10|20|150|200", 0, 10, 20, 150, 200},
      {"Movara-Listbox2", {"Kunden", "Rechnungen"}, "Kunden", "10|20|150|200", 0, 10, 20, 150, 200},
      {"Movara-Listbox3", {"Rechnungen", "Kunden", "Kunden 2"}, "Kunden", "10|20|150|200", 2, 10, 20, 150, 200},
      // No title holds the name: the backmost document. Case counts.
      {"Movara-Listbox2", {"Kunden", "Rechnungen"}, "Lager", "10|20|150|200", 0, 10, 20, 150, 200},
      {"Movara-Listbox3", {"Kunden", "Rechnungen"}, "kunden", "5|5|120|90", 0, 5, 5, 120, 90},
      // An empty name: the frontmost document.
      {"Movara-Listbox3", {"Kunden", "Rechnungen"}, "", "10|20|150|200", 1, 10, 20, 150, 200},
      // A field is there when it holds text, whatever it reads as.
      {"Movara-Listbox2", {"Kunden"}, "Kunden", "0|abc|150|200", 0, 0, 0, 150, 200},
      {"Movara-Listbox3", {"Kunden"}, "Kunden", "-30| 7px|80|60", 0, -30, 7, 80, 60},
      {"Movara-Listbox2", {}, "Kunden", "10|20|150|200", -1, 0, 0, 0, 0},
      {"Movara-Listbox3", {"Kunden"}, "Kunden", "10|20|150|", -1, 0, 0, 0, 0},
      {"Movara-Listbox2", {"Kunden"}, "Kunden", "10|20|150", -1, 0, 0, 0, 0},
      {"Movara-Listbox3", {"Kunden"}, "Kunden", "|20|150|200", -1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::vector<HWND> documents = OpenDocuments(c.documents);
    const CallResult call = Call(c.function, PopupText(c.name, kColours, c.place), {"key esc"});
    SCOPED_TRACE(std::string(c.function) + "(" + Shown(PopupText(c.name, "...", c.place)) + ") over " +
                 std::to_string(c.documents.size()) + " documents");
    ASSERT_EQ(1u, call.dialogs.size());
    const DialogSnapshot& popup = call.dialogs[0];
    const ControlSnapshot* list = popup.Control(kList);
    ASSERT_NE(nullptr, list);
    RECT expected, expectedList;
    if (c.target < 0) {
      // The template's size at the template's place: the pop-up's client
      // area at the owner's client origin, its one-pixel border around.
      POINT origin = {0, 0};
      ClientToScreen(HostFrame(), &origin);
      const int width = MulDiv(204, popup.baseUnits.right, 4), height = MulDiv(225, popup.baseUnits.bottom, 8);
      const int border = GetSystemMetrics(SM_CXBORDER);
      expected = {origin.x - border, origin.y - border, origin.x + width + border, origin.y + height + border};
      expectedList = {0, 0, width, height};
    } else {
      RECT target;
      GetWindowRect(documents[c.target], &target);
      const int left = target.left + frame + 2 + c.x, top = target.top + frame + 2 + caption + c.y;
      expected = {left, top, left + c.width, top + c.height};
      expectedList = {0, 0, c.width - 1, c.height - 1};
    }
    EXPECT_TRUE(EqualRect(&expected, &popup.rect))
        << "pop-up at " << ShownRect(popup.rect) << ", expected " << ShownRect(expected);
    EXPECT_TRUE(EqualRect(&expectedList, &list->rect))
        << "list at " << ShownRect(list->rect) << ", expected " << ShownRect(expectedList);
  }
}

TEST_F(PopupLists, LongestEntryComesBackWhole) {
  // The longest entry a parameter text can carry, far beyond any control
  // text's 249 characters: each parameter is 31,999 bytes.
  const std::string listboxEntry = Letters(kLargestParameter - 16);
  const std::string popupEntry = Letters(kLargestParameter - 1);
  const struct {
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      {"Movara-Listbox", "Choose:|" + listboxEntry + "|T|OK|No", {"key enter"}, "#1|" + listboxEntry},
      {"Movara-Listbox2", "|" + popupEntry, {"key enter"}, popupEntry},
      {"Movara-Listbox3", "|" + popupEntry, {"click 1010=0"}, popupEntry},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(static_cast<size_t>(kLargestParameter), c.parameter.size()) << c.function;
    const CallResult call = Call(c.function, c.parameter, c.steps);
    EXPECT_EQ(1u, call.dialogs.size()) << c.function;
    EXPECT_EQ(c.result.size(), call.result().size()) << c.function;
    EXPECT_TRUE(c.result == call.result()) << c.function << ": the answer is not the entry";
  }
}

}  // namespace
