// The check box dialogs as a script's user meets them: the check list made
// from the parameter text, ticked by the space bar and by clicks on its
// boxes, answered through the dialog manager, laid over the host's document
// windows, and gone with its dialog.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "host/charset.h"
#include "tests/wine/harness.h"

namespace {

constexpr int kCheckList = 1;
constexpr int kUnticked = 1;
constexpr int kTicked = 2;

// Checkbox's fields: label, entries, title, two captions, ticks.
std::string Checkbox(const std::string& entries, const std::string& ticks = "") {
  return "Pick|" + entries + "|Fruit|OK|Cancel|" + ticks;
}

// Checkbox2's fields: target, two captions, entries, ticks, X, Y, W, H.
std::string Checkbox2(const std::string& entries, const std::string& ticks = "",
                      const std::string& place = "Kunden|10|20|201|150") {
  const size_t bar = place.find('|');
  return place.substr(0, bar) + "|OK|Cancel|" + entries + "|" + ticks + place.substr(bar);
}

// A check list's answer for its lines all ticked: each line and a bar.
std::string BarEach(std::string lines) {
  for (char& c : lines) {
    if (c == '\r') c = '|';
  }
  return lines + "|";
}

const ControlSnapshot* CheckListOf(const CallResult& call, size_t dialog = 0) {
  if (call.dialogs.size() <= dialog) return nullptr;
  return call.dialogs[dialog].Control(kCheckList);
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + Shown(item);
  return "[" + text + "]";
}

std::string Joined(const std::vector<int>& values) {
  std::string text;
  for (int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
  return "[" + text + "]";
}

// A request's bytes as the plug-in reads them in its fields.
std::string AnsiOf(const std::string& macRoman) {
  std::string ansi = macRoman;
  ConvertText(&ansi[0], static_cast<int32_t>(ansi.size()), kMacRomanToAnsiText);
  return ansi;
}

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

BOOL CALLBACK NoteListView(HWND window, LPARAM found) {
  if (lstrcmpiA(WindowClass(window).c_str(), WC_LISTVIEWA) == 0) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK NoteListViewsOf(HWND window, LPARAM found) {
  NoteListView(window, found);
  EnumChildWindows(window, NoteListView, found);
  return TRUE;
}

// Every window of this thread, top-level or child, of the list view class.
std::vector<HWND> ListViewsOfThisThread() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), NoteListViewsOf, reinterpret_cast<LPARAM>(&found));
  return found;
}

class CheckLists : public testing::Test {
 protected:
  void SetUp() override { PutHostBack(); }
  void TearDown() override { PutHostBack(); }
  static void PutHostBack() {
    CloseAllDocuments();
    ResetHostFrame();
    ActivateHostFrame();
  }
};

TEST_F(CheckLists, AnswerWithTheTickedEntries) {
  const std::string fruit = "Apple\rPear\rPlum";
  const struct {
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      {"Movara-Checkbox", Checkbox(fruit, "Apple\rPlum"), {"press 1005"}, "#1|Apple|Plum|"},
      {"Movara-Checkbox", Checkbox(fruit), {"press 1005"}, "#1|0"},
      {"Movara-Checkbox", Checkbox(fruit, "Apple\rPlum"), {"press 1007"}, "#2|"},
      {"Movara-Checkbox", Checkbox(fruit, "Apple"), {"key esc"}, "#0"},
      {"Movara-Checkbox", Checkbox(fruit, "Apple"), {"close"}, "#0"},
      // Enter presses the default button through the dialog manager.
      {"Movara-Checkbox", Checkbox(fruit, "Plum"), {"key enter"}, "#1|Plum|"},
      // Ticked by the user: the space bar on an item, a click on its box;
      // a second click takes a tick away again.
      {"Movara-Checkbox", Checkbox(fruit), {"space 1=1", "press 1005"}, "#1|Pear|"},
      {"Movara-Checkbox", Checkbox(fruit), {"tick 1=2", "tick 1=0", "press 1005"}, "#1|Apple|Plum|"},
      {"Movara-Checkbox", Checkbox(fruit, "Apple\rPear"), {"tick 1=0", "space 1=1", "press 1005"}, "#1|0"},
      // An entry named 0 differs from nothing ticked by its bar.
      {"Movara-Checkbox", Checkbox("0\r1", "0"), {"press 1005"}, "#1|0|"},
      // Case is not regarded; of two equal entries only the first is ticked.
      {"Movara-Checkbox", Checkbox(fruit, "pEAR"), {"press 1005"}, "#1|Pear|"},
      {"Movara-Checkbox", Checkbox("a\rb\ra", "a\ra"), {"press 1005"}, "#1|a|"},
      // Entries come back as they stand and in the host's letters: a line
      // feed stays, Mac Roman \x80 (Ä) is ticked by \x8A (ä) and returns as
      // \x80.
      {"Movara-Checkbox", Checkbox("\x80pfel\rBirne", "\x8A" "PFEL"), {"press 1005"}, "#1|\x80pfel|"},
      {"Movara-Checkbox", Checkbox("a\r\nb", "\nB"), {"press 1005"}, "#1|\nb|"},
      // „Müller“ and 10 – 20 €… come back as the bytes they came as, and so
      // does every other byte above 0x7F.
      {"Movara-Checkbox", Checkbox(kQuotedLines, kQuotedLines), {"press 1005"}, "#1|\xE3M\x9Fller\xD2|10 \xD0 20 \xDB\xC9|"},
      {"Movara-Checkbox", Checkbox(HighBytes(16), HighBytes(16)), {"press 1005"}, "#1|" + BarEach(HighBytes(16))},
      // An empty entries field shows one empty item, which can be ticked.
      {"Movara-Checkbox", Checkbox(""), {"tick 1=0", "press 1005"}, "#1||"},
      {"Movara-Checkbox2", Checkbox2(fruit, "Pear"), {"press 1005"}, "#1|Pear|"},
      {"Movara-Checkbox2", Checkbox2(fruit, "Pear"), {"press 1007"}, "#2|"},
      {"Movara-Checkbox2", Checkbox2(fruit), {"key esc"}, "#0"},
      // The list has the focus: Enter is IDOK, the space bar ticks.
      {"Movara-Checkbox2", Checkbox2(fruit, "Pear"), {"key enter"}, "#1|Pear|"},
      {"Movara-Checkbox2", Checkbox2(fruit), {"space 1=2", "tick 1=0", "key enter"}, "#1|Apple|Plum|"},
  };
  OpenDocument("Kunden");
  for (const auto& c : cases) {
    const CallResult call = Call(c.function, c.parameter, c.steps);
    SCOPED_TRACE(std::string(c.function) + "(" + Shown(c.parameter) + ") with " + std::to_string(c.steps.size()) +
                 " steps");
    EXPECT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

TEST_F(CheckLists, EntriesAndTicksByLines) {
  // Empty lines are items and tick lines, but a last carriage return adds
  // no empty last line; a field without carriage return is one line.
  const struct {
    std::string entries, ticks;
    std::vector<std::string> items;
    std::vector<int> states;
  } cases[] = {
      {"a\rb", "", {"a", "b"}, {1, 1}},
      {"a\rb\r", "b\r", {"a", "b"}, {1, 2}},
      {"a\r\rb", "\r", {"a", "", "b"}, {1, 2, 1}},
      {"a\r\rb", "b\r\r", {"a", "", "b"}, {1, 2, 2}},
      {"a\r\rb", "b\r", {"a", "", "b"}, {1, 1, 2}},
      {"", "", {""}, {1}},
      {"\r", "", {""}, {1}},
      {"\r\r", "", {"", ""}, {1, 1}},
      {"a\rb", "b", {"a", "b"}, {1, 2}},
      {"a\rb", "x\rA", {"a", "b"}, {2, 1}},
      {"b\rB\rb", "B", {"b", "B", "b"}, {2, 1, 1}},
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-Checkbox", Checkbox(c.entries, c.ticks), {"key esc"});
    SCOPED_TRACE("entries " + Shown(c.entries) + ", ticks " + Shown(c.ticks));
    const ControlSnapshot* list = CheckListOf(call);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(c.items, list->items) << "seen " << Joined(list->items) << ", expected " << Joined(c.items);
    EXPECT_EQ(c.states, list->stateImages) << "seen " << Joined(list->stateImages) << ", expected "
                                           << Joined(c.states);
  }
}

// What the list view itself finds for `line` among `items`, from the first.
int FindItem(HWND list, const std::string& line) {
  LVFINDINFOA find = {};
  find.flags = LVFI_STRING;
  find.psz = line.c_str();
  return static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

TEST_F(CheckLists, TicksWhatTheListViewFinds) {
  // The ticks come from an index of the items. They must be exactly those
  // LVM_FINDITEMA gives for each tick line, from the first item, on a list
  // view with the same items: its comparison is the locale's collation with
  // case not regarded, where ß equals ss, æ equals ae, þ equals th and a
  // soft hyphen counts for nothing. The bytes are Mac Roman: \xA7 is ß,
  // \xBE æ, \xAE Æ, \xDF þ, \xAD a soft hyphen, \x8A ä, \x80 Ä, \xBF ø,
  // \xAF Ø, \xD8 ÿ, \xD7 ², \xBD ½, \x8E é, \x83 É.
  const std::string entries =
      "Apfel\rapfel\r\x80pfel\r\x8Apfel\rStra\xA7" "e\rSTRASSE\rstrasse\r\xAE" "ble\raeble\rAEBLE\r\xDF" "orn\r"
      "thorn\rco\xAD" "op\rcoop\rco-op\r\x80rger\r\x80rger\r\xD8\ry\r\r\xAF\r\xBF\ro\r\xBD\r1/2\r\xD7\r2\r"
      "Caf\x8E\rCAF\x83\rcafe\rlast";
  const std::string ticks =
      "apfel\r\x80PFEL\rstrasse\rSTRA\xA7" "E\r\xBE" "BLE\rTHORN\rcoop\r\x8Arger\rY\r\r\xBF\r1/2\r\xD7\r"
      "nothing\rco-op\rCAF\x8E\rcaf\x8E\rLAST\rlas";
  const CallResult call = Call("Movara-Checkbox", Checkbox(entries, ticks), {"key esc"});
  const ControlSnapshot* shown = CheckListOf(call);
  ASSERT_NE(nullptr, shown);
  ASSERT_EQ(shown->items.size(), shown->stateImages.size());

  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(nullptr, list);
  for (size_t i = 0; i < shown->items.size(); ++i) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<char*>(shown->items[i].c_str());
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  std::vector<int> expected(shown->items.size(), kUnticked);
  std::string found;
  size_t start = 0;
  const std::string lines = AnsiOf(ticks);
  while (start <= lines.size()) {
    size_t end = lines.find('\r', start);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(start, end - start);
    const int item = FindItem(list, line);
    found += Shown(line) + " -> " + std::to_string(item) + "\n";
    if (item >= 0) expected[static_cast<size_t>(item)] = kTicked;
    start = end + 1;
  }
  DestroyWindow(list);
  EXPECT_EQ(expected, shown->stateImages) << "items " << Joined(shown->items) << "\nLVM_FINDITEMA found:\n"
                                          << found << "seen " << Joined(shown->stateImages) << ", expected "
                                          << Joined(expected);
  // The comparison is not a character fold: these lines find entries
  // spelled otherwise.
  const std::set<std::string> mustTick = {"Stra\xDF" "e", "\xC6" "ble", "\xFEorn", "co\xADop"};
  for (size_t i = 0; i < shown->items.size(); ++i) {
    if (mustTick.count(shown->items[i]) != 0) {
      EXPECT_EQ(kTicked, shown->stateImages[i]) << Shown(shown->items[i]) << " not ticked";
    }
  }
}

TEST_F(CheckLists, CheckboxListInsideTheDialog) {
  const CallResult call = Call("Movara-Checkbox", Checkbox("Apple\rPear", "Pear"), {"key esc"});
  ASSERT_EQ(1u, call.dialogs.size());
  const DialogSnapshot& dialog = call.dialogs[0];
  const ControlSnapshot* list = dialog.Control(kCheckList);
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(0, lstrcmpiA(WC_LISTVIEWA, list->className.c_str())) << list->className;
  EXPECT_EQ(0x5080C801u, list->style) << std::hex << list->style;
  EXPECT_EQ(static_cast<DWORD>(LVS_EX_CHECKBOXES), list->listExStyle) << std::hex << list->listExStyle;
  // From (12, 30) to 20 and 83 pixels short of the dialog's outer size.
  const LONG width = dialog.rect.right - dialog.rect.left, height = dialog.rect.bottom - dialog.rect.top;
  const RECT expected = Rect(12, 30, width - 20, height - 83);
  EXPECT_TRUE(EqualRect(&expected, &list->rect)) << "seen " << ShownRect(list->rect) << ", expected "
                                                  << ShownRect(expected);
  EXPECT_EQ(std::vector<int>{static_cast<int>(list->rect.right - list->rect.left) - 20}, list->columnWidths);
  // No focus set on the list, nothing selected.
  EXPECT_NE(kCheckList, dialog.focusId);
  EXPECT_EQ(-1, list->selection);
  EXPECT_EQ(-1, list->selectionMark);
  EXPECT_EQ("Pick", dialog.Control(23013) != nullptr ? dialog.Control(23013)->text : "(no label)");
  EXPECT_EQ("Fruit", dialog.title);
}

TEST_F(CheckLists, Checkbox2LiesOverTheNamedDocument) {
  const std::vector<std::string> titles = {"Lieferanten", "Rechnungen", "Kunden"};  // Kunden in front
  const struct {
    std::string place;   // target, X, Y, W, H
    int target;          // index into the documents; -1: no placement
    bool documents = true;
  } cases[] = {
      {"Rechnungen|10|20|201|150", 1},
      {"Kunden|0|0|160|90", 2},
      {"Archiv|10|20|201|150", 0},         // no title holds it: the backmost
      {"|-5|7|120|100", 2},                // empty: the frontmost
      {"rechnungen|10|20|201|150", 0},     // case counts in titles
      {"Rechnungen|x|20|201|150", 1},      // present, though it reads as 0
      {"Rechnungen|10|20|201|", -1},       // a field empty: no placement
      {"Rechnungen|10||201|150", -1},
      {"Rechnungen|10|20|201|150", -1, false},  // no document open
      // 20 pixels or narrower: an empty column. Less than nothing would be
      // taken for one of the list view's autosize widths (-1, -2).
      {"Kunden|0|0|21|90", 2},
      {"Kunden|0|0|20|90", 2},
      {"Kunden|0|0|19|90", 2},
      {"Kunden|0|0|18|90", 2},
      {"Kunden|0|0|5|90", 2},
  };
  for (const auto& c : cases) {
    CloseAllDocuments();
    std::vector<HWND> documents;
    if (c.documents) {
      for (const std::string& title : titles) documents.push_back(OpenDocument(title));
    }
    PumpMessages();
    const CallResult call = Call("Movara-Checkbox2", Checkbox2("Apple\rPear\rPlum", "", c.place), {"key esc"});
    SCOPED_TRACE("Checkbox2 placed by " + Shown(c.place));
    ASSERT_EQ(1u, call.dialogs.size());
    const DialogSnapshot& dialog = call.dialogs[0];
    const ControlSnapshot* list = dialog.Control(kCheckList);
    const ControlSnapshot* first = dialog.Control(1005);
    const ControlSnapshot* second = dialog.Control(1007);
    ASSERT_TRUE(list != nullptr && first != nullptr && second != nullptr);
    std::vector<std::string> field;
    for (size_t start = 0, bar = 0; bar != std::string::npos; start = bar + 1) {
      bar = c.place.find('|', start);
      field.push_back(c.place.substr(start, bar == std::string::npos ? bar : bar - start));
    }
    const int x = atoi(field[1].c_str()), y = atoi(field[2].c_str()), w = atoi(field[3].c_str()),
              h = atoi(field[4].c_str());
    const int bh = first->rect.bottom - first->rect.top;
    EXPECT_EQ(MulDiv(14, dialog.baseUnits.bottom, 8), bh) << "the button keeps the template's height";
    if (c.target >= 0) {
      RECT target;
      GetWindowRect(documents[static_cast<size_t>(c.target)], &target);
      const int frame = GetSystemMetrics(SM_CYFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
      const LONG left = target.left + frame + 2 + x, top = target.top + frame + 2 + caption + y;
      const RECT popup = Rect(left, top, left + w, top + h + bh);
      EXPECT_TRUE(EqualRect(&popup, &dialog.rect)) << "pop-up seen " << ShownRect(dialog.rect) << ", expected "
                                                   << ShownRect(popup) << " over " << titles[c.target];
      const RECT listPlace = Rect(-1, -1, w - 1, h - 1);
      EXPECT_TRUE(EqualRect(&listPlace, &list->rect)) << "list seen " << ShownRect(list->rect) << ", expected "
                                                      << ShownRect(listPlace);
      const RECT secondPlace = Rect(0, h - 1, w / 2, h - 1 + bh);
      const RECT firstPlace = Rect(w / 2 - 1, h - 1, w / 2 - 1 + w / 2, h - 1 + bh);
      EXPECT_TRUE(EqualRect(&secondPlace, &second->rect)) << "second button seen " << ShownRect(second->rect)
                                                          << ", expected " << ShownRect(secondPlace);
      EXPECT_TRUE(EqualRect(&firstPlace, &first->rect)) << "first button seen " << ShownRect(first->rect)
                                                        << ", expected " << ShownRect(firstPlace);
    } else {
      // The template's size and buttons; the list as made, W by H less a
      // button's height (no height at all when that is less than nothing).
      EXPECT_EQ(MulDiv(200, dialog.baseUnits.right, 4), dialog.client.right);
      EXPECT_EQ(MulDiv(210, dialog.baseUnits.bottom, 8), dialog.client.bottom);
      EXPECT_EQ(MulDiv(100, dialog.baseUnits.right, 4), first->rect.left);
      EXPECT_EQ(0, second->rect.left);
      const RECT listPlace = Rect(-1, -1, w - 1, -1 + (h - bh > 0 ? h - bh : 0));
      EXPECT_TRUE(EqualRect(&listPlace, &list->rect)) << "list seen " << ShownRect(list->rect) << ", expected "
                                                      << ShownRect(listPlace);
    }
    // Its column as made: the list's first width less 20.
    EXPECT_EQ(std::vector<int>{w > 20 ? w - 20 : 0}, list->columnWidths);
    EXPECT_EQ(kCheckList, dialog.focusId) << "the focus is on the check list";
    EXPECT_EQ(0, list->selectionMark);
  }
}

TEST_F(CheckLists, LongEntriesAndLargeAnswersComeBackWhole) {
  // Entries far longer than any fixed buffer, every one ticked in advance:
  // the answer holds them all, whole.
  std::vector<std::string> entries = {std::string(5000, 'L')};
  for (int i = 0; i < 30; ++i) entries.push_back(std::to_string(i) + std::string(300, static_cast<char>('a' + i % 26)));
  std::string lines, expected = "#1|";
  for (const std::string& entry : entries) {
    lines += entry + "\r";
    expected += entry + "|";
  }
  const CallResult call = Call("Movara-Checkbox", Checkbox(lines, lines), {"press 1005"});
  EXPECT_GT(Checkbox(lines, lines).size(), 14000u);
  EXPECT_EQ(expected.size(), call.result().size());
  EXPECT_TRUE(expected == call.result()) << "the answer differs from the entries, first at byte "
                                         << std::mismatch(expected.begin(), expected.end(), call.result().begin(),
                                                          call.result().end()).first - expected.begin();
  // Ticked by the user, the longest entry alone.
  const CallResult one = Call("Movara-Checkbox2", Checkbox2(lines), {"tick 1=0", "key enter"});
  EXPECT_EQ("#1|" + entries[0] + "|", one.result()) << "an answer of " << one.result().size() << " bytes";
}

TEST_F(CheckLists, GoneWithTheDialogWhicheverWayItEnds) {
  const std::vector<std::string> ways[] = {{"press 1005"}, {"press 1007"}, {"key enter"}, {"key esc"}, {"close"}};
  const struct {
    const char* function;
    std::string parameter;
  } dialogs[] = {{"Movara-Checkbox", Checkbox("Apple\rPear", "Pear")},
                 {"Movara-Checkbox2", Checkbox2("Apple\rPear", "Pear")}};
  for (const auto& d : dialogs) {
    const char* function = d.function;
    for (const auto& steps : ways) {
      const CallResult call = Call(function, d.parameter, steps);
      SCOPED_TRACE(std::string(function) + " ended by " + steps[0]);
      ASSERT_EQ(1u, call.dialogs.size());
      EXPECT_NE(nullptr, call.dialogs[0].Control(kCheckList));
      EXPECT_FALSE(IsWindow(call.dialogs[0].window));
      EXPECT_TRUE(ListViewsOfThisThread().empty()) << "a list view outlived its dialog";
      EXPECT_EQ(nullptr, GetPropA(HostFrame(), MAKEINTATOM(0xA0)));
    }
  }
}

}  // namespace
