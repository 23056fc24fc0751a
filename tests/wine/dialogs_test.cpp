// The dialog functions as a script's user meets them: the dialog shown from
// the parameter text, answered through the dialog manager, and the exact
// bytes handed back to the host.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/harness.h"
#include "tests/wine/templates.h"

namespace {

constexpr DWORD kInfoBoxStyle = WS_POPUP | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kInputBoxStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
const TemplateControl kFirstButton = {1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 129, 74, 50, 14};
const TemplateControl kSecondButton = {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 74, 74, 50, 14};
const TemplateControl kThirdButton = {1008, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 18, 74, 50, 14};
const TemplateControl kInfoMessage = {22012, "Static", kChild | WS_GROUP | SS_LEFT, 7, 5, 172, 55};
constexpr DWORD kPopupListStyle = WS_POPUP | WS_BORDER | DS_SETFONT;
const TemplateControl kPopupList = {
    1010, "ListBox", kChild | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, 0, 0, 204, 225};

// The fourth password box: one layout, its entries masked or in clear.
std::vector<TemplateControl> PasswBox4Controls(DWORD masking) {
  const DWORD entry = kChild | WS_BORDER | WS_TABSTOP | masking;
  const DWORD label = kChild | WS_GROUP | SS_LEFT;
  return {{22011, "Edit", entry, 6, 32, 140, 12},
          {23015, "Edit", entry, 6, 59, 140, 12},
          {23014, "Edit", entry, 6, 87, 140, 12},
          {1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 96, 111, 50, 14},
          {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 41, 111, 50, 14},
          {1011, "Static", label, 6, 22, 140, 10},
          {1012, "Static", label, 6, 49, 140, 10},
          {1013, "Static", label, 6, 76, 140, 10},
          {1014, "Static", label, 6, 6, 140, 10}};
}

const DialogTemplate kTemplates[] = {
    {"Movara-InfoBox1", kInfoBoxStyle, 187, 94, {kFirstButton, kInfoMessage}},
    {"Movara-InfoBox2", kInfoBoxStyle, 187, 94, {kFirstButton, kSecondButton, kInfoMessage}},
    {"Movara-InfoBox3", kInfoBoxStyle, 187, 94, {kFirstButton, kSecondButton, kThirdButton, kInfoMessage}},
    {"Movara-InputBox",
     kInputBoxStyle,
     204,
     79,
     {{1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 144, 56, 50, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 88, 56, 50, 14},
      {22012, "Static", kChild | WS_GROUP | SS_LEFT, 9, 5, 185, 9},
      {22011, "Edit", kChild | WS_BORDER | WS_TABSTOP | ES_LEFT, 9, 16, 185, 30}}},
    {"Movara-InputBox2",
     kInputBoxStyle,
     204,
     182,
     {{1009, "ComboBox", kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 9, 21, 185, 129},
      {22011, "Edit", kChild | WS_BORDER | WS_TABSTOP | ES_MULTILINE, 9, 55, 185, 97},
      {1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 144, 159, 50, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 88, 159, 50, 14},
      {22012, "Static", kChild | WS_GROUP | SS_LEFT, 9, 9, 185, 9},
      {1020, "Static", kChild | WS_GROUP | SS_LEFT, 9, 42, 185, 10}}},
    {"Movara-Listbox",
     kInputBoxStyle,
     203,
     177,
     {{1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 144, 150, 50, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 81, 150, 50, 14},
      {23013, "Static", kChild | WS_GROUP | SS_LEFT, 7, 6, 187, 10},
      {1010, "ListBox", kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, 7, 17, 187,
       123}}},
    {"Movara-Listbox2", kPopupListStyle, 204, 225, {kPopupList}},
    {"Movara-Listbox3", kPopupListStyle, 204, 225, {kPopupList}},
    {"Movara-PasswBox",
     kInputBoxStyle,
     154,
     65,
     {{1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 97, 41, 50, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 42, 41, 50, 14},
      {22012, "Static", kChild | WS_GROUP | SS_LEFT, 7, 7, 140, 10},
      {22011, "Edit", kChild | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_CENTER, 7, 18, 140, 12}}},
    {"Movara-PasswBox2",
     kInputBoxStyle,
     154,
     90,
     {{1006, "Edit", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 16, 139, 12},
      {22011, "Edit", kChild | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 7, 46, 140, 12},
      {1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 98, 69, 50, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 42, 69, 50, 14},
      {23013, "Static", kChild | WS_GROUP | SS_LEFT, 7, 6, 140, 10},
      {22012, "Static", kChild | WS_GROUP | SS_LEFT, 7, 36, 140, 10}}},
    {"Movara-PasswBox3",
     kInputBoxStyle,
     154,
     90,
     {{22011, "Edit", kChild | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 7, 45, 140, 12},
      {1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 97, 67, 50, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 41, 67, 50, 14},
      {23013, "Static", kChild | WS_GROUP | SS_LEFT, 7, 6, 140, 10},
      {22012, "Static", kChild | WS_GROUP | SS_LEFT, 7, 35, 140, 10},
      {1009, "ComboBox", kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 7, 16, 140, 71}}},
    // Masked by any eighth field, in clear without one or with it empty.
    {"Movara-PasswBox4", kInputBoxStyle, 158, 133, PasswBox4Controls(ES_PASSWORD), "a|b|c|d|e|f|g|masked"},
    {"Movara-PasswBox4", kInputBoxStyle, 158, 133, PasswBox4Controls(0)},
    {"Movara-PasswBox4", kInputBoxStyle, 158, 133, PasswBox4Controls(0), "a|b|c|d|e|f|g|"},
    // The check list is made at run time and has tests of its own.
    {"Movara-Checkbox",
     kInputBoxStyle,
     203,
     210,
     {{1005, "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 144, 187, 50, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 81, 187, 50, 14},
      {23013, "Static", kChild | WS_GROUP | SS_LEFT, 7, 6, 187, 10}}},
    {"Movara-Checkbox2",
     kPopupListStyle,
     200,
     210,
     {{1005, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 100, 196, 100, 14},
      {1007, "Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 196, 100, 14}}},
};

// A parameter text of exactly `size` bytes: `fields` padded in its last field.
std::string OfSize(const std::string& fields, size_t size, char pad = 'x') {
  std::string text = fields;
  text.resize(size, pad);
  return text;
}

TEST(DialogTemplates, ShowAsTheTemplatesGiveThem) {
  // The pop-up lists keep their template's place and size only with no
  // document window to lie over.
  CloseAllDocuments();
  // Enough entries in the second field for a list's scroll bar to show.
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "b\r";
  for (const DialogTemplate& expected : kTemplates) {
    const std::string parameter = expected.parameter.empty() ? "a|" + lines + "|c|d|e|f|g" : expected.parameter;
    const CallResult call = Call(expected.function, parameter, {"key esc"});
    ASSERT_EQ(1u, call.dialogs.size()) << expected.function;
    ExpectTemplate(expected, call.dialogs[0]);
    EXPECT_EQ(HostFrame(), call.dialogs[0].owner) << expected.function << ": owned by the active window";
  }
}

TEST(DialogRequest, LimitsOfTheParameterText) {
  // The standard request takes up to 249 bytes, the large one up to 31999;
  // an empty parameter text is refused the same way, without a dialog.
  const struct {
    const char* function;
    size_t size;
    bool shown;
  } cases[] = {
      {"Movara-InfoBox1", 249, true},   {"Movara-InfoBox1", 250, false}, {"Movara-InfoBox2", 250, false},
      {"Movara-InfoBox3", 250, false},  {"Movara-InputBox", 249, true},  {"Movara-InputBox", 250, false},
      {"Movara-InputBox2", 31999, true}, {"Movara-InputBox2", 32000, false}, {"Movara-InputBox2", 250, true},
      {"Movara-InfoBox1", 0, false},    {"Movara-InfoBox2", 0, false},   {"Movara-InfoBox3", 0, false},
      {"Movara-InputBox", 0, false},    {"Movara-InputBox2", 0, false},
      {"Movara-Listbox", 31999, true},  {"Movara-Listbox", 32000, false}, {"Movara-Listbox2", 32000, false},
      {"Movara-Listbox3", 32000, false}, {"Movara-Listbox", 0, false},   {"Movara-Listbox2", 0, false},
      {"Movara-Listbox3", 0, false},
      {"Movara-PasswBox", 249, true},   {"Movara-PasswBox", 250, false}, {"Movara-PasswBox", 0, false},
      {"Movara-PasswBox2", 249, true},  {"Movara-PasswBox2", 250, false}, {"Movara-PasswBox2", 0, false},
      {"Movara-PasswBox3", 249, true},  {"Movara-PasswBox3", 250, false}, {"Movara-PasswBox3", 0, false},
      {"Movara-PasswBox4", 249, true},  {"Movara-PasswBox4", 250, false}, {"Movara-PasswBox4", 0, false},
      {"Movara-Checkbox", 31999, true}, {"Movara-Checkbox", 32000, false}, {"Movara-Checkbox2", 31999, true},
      {"Movara-Checkbox2", 32000, false},
  };
  for (const auto& c : cases) {
    const std::string parameter = c.size == 0 ? std::string() : OfSize("m|b1|b2|b3|", c.size);
    const CallResult call = Call(c.function, parameter, {"press 1005"});
    SCOPED_TRACE(std::string(c.function) + " with " + std::to_string(c.size) + " bytes");
    EXPECT_EQ(c.shown ? 1u : 0u, call.dialogs.size());
    if (c.shown) {
      EXPECT_EQ(0u, call.result().compare(0, 2, "#1")) << Shown(call.result());
    } else {
      EXPECT_EQ("<<FEHLER>>", call.result()) << Shown(call.result());
      EXPECT_EQ((std::vector<std::string>{"GetHandleSize(P)", "SetHandleSize(R,10)", "MemError"}), call.callbacks);
    }
  }
}

TEST(DialogRequest, CancelAnswersZero) {
  for (const char* function : {"Movara-InfoBox1", "Movara-InfoBox2", "Movara-InfoBox3", "Movara-InputBox",
                               "Movara-InputBox2", "Movara-Listbox", "Movara-Listbox2", "Movara-Listbox3",
                               "Movara-PasswBox", "Movara-PasswBox2", "Movara-PasswBox3", "Movara-PasswBox4"}) {
    for (const char* step : {"key esc", "close"}) {
      const CallResult call = Call(function, "a|b|c|d|e|f|g", {step}, "before");
      EXPECT_EQ(1u, call.dialogs.size()) << function << ", " << step;
      EXPECT_EQ("#0", call.result()) << function << ", " << step << ": " << Shown(call.result());
    }
  }
}

TEST(DialogRequest, HostCallbacksInOrder) {
  const CallResult call = Call("Movara-InputBox", "Name?|Title|OK|No|Anna", {"press 1005"});
  EXPECT_EQ("#1|Anna", call.result());
  // The size first, then the dialog, then the result: the parameter handle
  // is read directly, and the result handle written once.
  EXPECT_EQ((std::vector<std::string>{"GetHandleSize(P)", "SetHandleSize(R,7)", "MemError"}), call.callbacks);
  EXPECT_EQ(0, call.outcome.parameterLocks);
}

TEST(DialogRequest, PropertyCarriesTheRequest) {
  for (const char* function : {"Movara-InfoBox1", "Movara-InputBox", "Movara-InputBox2", "Movara-Listbox",
                               "Movara-Listbox3", "Movara-PasswBox", "Movara-PasswBox2", "Movara-PasswBox3",
                               "Movara-PasswBox4"}) {
    const CallResult call = Call(function, "a|b|c", {"key esc"});
    ASSERT_EQ(1u, call.dialogs.size()) << function;
    const auto property = call.dialogs[0].properties.find("#160");
    ASSERT_NE(call.dialogs[0].properties.end(), property) << function << " sets no property 0xA0";
    EXPECT_NE(nullptr, property->second) << function;
  }
}

TEST(DialogRequest, DialogThatCannotBeMadeIsNoAnswer) {
  // Another module has none of the templates: DialogBoxParamA gives -1.
  for (const char* function : {"Movara-InfoBox1", "Movara-InputBox", "Movara-InputBox2", "Movara-PasswBox",
                               "Movara-PasswBox2", "Movara-PasswBox3", "Movara-PasswBox4"}) {
    const CallResult call = CallFromModule(GetModuleHandleA(nullptr), function, "Prompt|Title|OK|No|Anna");
    EXPECT_TRUE(call.dialogs.empty());
    EXPECT_EQ("#0", call.result()) << function << ": " << Shown(call.result());
  }
}

TEST(InfoBox, ShowsFieldsAndNamesTheButton) {
  const struct {
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
    std::vector<std::pair<int, std::string>> shown;
  } cases[] = {
      {"Movara-InfoBox1", "Saved|Fine|Two|Three", {"key enter"}, "#1", {{22012, "Saved"}, {1005, "Fine"}}},
      {"Movara-InfoBox2", "Delete?|Yes|No", {"press 1007"}, "#2", {{1005, "Yes"}, {1007, "No"}}},
      {"Movara-InfoBox3", "Which?|A|B|C", {"press 1008"}, "#3", {{1005, "A"}, {1007, "B"}, {1008, "C"}}},
      {"Movara-InfoBox3", "Which?|A|B|C", {"press 1005"}, "#1", {}},
      // Tab moves on to the second button; Enter then presses it.
      {"Movara-InfoBox2", "Delete?|Yes|No", {"key tab", "key enter"}, "#2", {}},
      // Missing captions show empty; the buttons still answer.
      {"Movara-InfoBox2", "Only a message", {"press 1007"}, "#2", {{1005, ""}, {1007, ""}}},
      {"Movara-InfoBox3", "m", {"press 1008"}, "#3", {{1005, ""}, {1007, ""}, {1008, ""}}},
      // Mac Roman letters show as their Windows-1252 codes; 0xDB is the euro.
      {"Movara-InfoBox1", "Gr\x9F\xA7" "e \xDB|\x80" "ndern", {"press 1005"}, "#1",
       {{22012, "Gr\xFC\xDF" "e \x80"}, {1005, "\xC4ndern"}}},
  };
  for (const auto& c : cases) {
    const CallResult call = Call(c.function, c.parameter, c.steps);
    SCOPED_TRACE(std::string(c.function) + "(" + Shown(c.parameter) + ")");
    EXPECT_EQ(c.result, call.result()) << Shown(call.result());
    ASSERT_EQ(1u, call.dialogs.size());
    const DialogSnapshot& dialog = call.dialogs[0];
    EXPECT_EQ("", dialog.title);
    EXPECT_EQ(1005, dialog.focusId);
    for (const auto& control : c.shown) {
      EXPECT_EQ(control.second, ControlText(dialog, control.first))
          << "control " << control.first << ": " << Shown(ControlText(dialog, control.first));
    }
  }
}

TEST(SystemMessageBox, ShowsTextTitleAndTypeAndAnswersTheButton) {
  const struct {
    std::string parameter;
    std::vector<std::string> steps;
    std::string result, title, text;
  } cases[] = {
      {"Continue?|Question|36", {"press 6"}, "#6", "Question", "Continue?"},
      {"Continue?|Question|36", {"press 7"}, "#7", "Question", "Continue?"},
      {"Just this", {"key enter"}, "#1", "", "Just this"},
      {"Keep the type||4", {"press 7"}, "#7", "", "Keep the type"},  // MB_YESNO
      {"Try|Retry|5", {"press 4"}, "#4", "Retry", "Try"},             // MB_RETRYCANCEL
      // Mac Roman letters and signs show as themselves: Äpfel öüß é „…“ in
      // the text, Öl – € in the title.
      {"\x80pfel \x9A\x9F\xA7 \x8E \xE3\xC9\xD2|\x85l \xD0 \xDB", {"key enter"}, "#1", "\xD6l \x96 \x80",
       "\xC4pfel \xF6\xFC\xDF \xE9 \x84\x85\x93"},
      // Empty: an empty OK box. Too long: the fields of the first 249 bytes.
      {"", {"key enter"}, "#1", "", ""},
      {OfSize("Long|Title|4|", 400), {"press 6"}, "#6", "Title", "Long"},
      {std::string(300, 'm'), {"key enter"}, "#1", "", std::string(249, 'm')},
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-MessageBox", c.parameter, c.steps);
    SCOPED_TRACE("MessageBox(" + Shown(c.parameter) + ")");
    EXPECT_EQ(c.result, call.result()) << Shown(call.result());
    ASSERT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.title, call.dialogs[0].title) << Shown(call.dialogs[0].title);
    EXPECT_EQ(c.text, ControlTextOfClass(call.dialogs[0], "Static"))
        << Shown(ControlTextOfClass(call.dialogs[0], "Static"));
    EXPECT_EQ(nullptr, call.dialogs[0].owner);
    EXPECT_EQ((std::vector<std::string>{"GetHandleSize(P)", "SetHandleSize(R," + std::to_string(c.result.size()) + ")",
                                        "MemError"}),
              call.callbacks);
  }
}

const char kInputBox[] = "Your name?|Sign in|OK|Later|Anna";

TEST(InputBox, ShowsItsFields) {
  const CallResult call = Call("Movara-InputBox", "Gr\x9F\xA7" "e?|K\x9A" "ln|J\x8A|N\x9A|\x80" "rger", {"key esc"});
  ASSERT_EQ(1u, call.dialogs.size());
  const DialogSnapshot& dialog = call.dialogs[0];
  EXPECT_EQ("K\xF6ln", dialog.title) << Shown(dialog.title);
  EXPECT_EQ("Gr\xFC\xDF" "e?", ControlText(dialog, 22012));
  EXPECT_EQ("J\xE4", ControlText(dialog, 1005));
  EXPECT_EQ("N\xF6", ControlText(dialog, 1007));
  EXPECT_EQ("\xC4rger", ControlText(dialog, 22011));
  EXPECT_EQ(22011, dialog.focusId);

  // Fewer fields than the box reads: every template text is replaced.
  const CallResult few = Call("Movara-InputBox", "Prompt only", {"press 1007"});
  ASSERT_EQ(1u, few.dialogs.size());
  EXPECT_EQ("", few.dialogs[0].title);
  for (int id : {1005, 1007, 22011}) EXPECT_EQ("", ControlText(few.dialogs[0], id)) << "control " << id;
  EXPECT_EQ("#2|", few.result());
}

TEST(InputBox, AnswersWithButtonAndText) {
  const std::string typed300(300, 'w');
  const struct {
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      {kInputBox, {"press 1005"}, "#1|Anna"},
      {kInputBox, {"press 1007"}, "#2|Anna"},  // the second button keeps the text
      {kInputBox, {"key enter"}, "#1|Anna"},
      // Tab order: entry field, first button, second button.
      {kInputBox, {"key tab", "key tab", "key enter"}, "#2|Anna"},
      // A typed bar stays in the text; 'Š' (Windows-1252 0x8A), which Mac
      // Roman lacks, comes back as the byte that shows as it (0xB2).
      {kInputBox, {"set 22011=", "type 22011=BŠ|r", "press 1005"}, "#1|B\xB2|r"},
      // Typed quotes reach the host as Mac Roman's.
      {kInputBox, {"set 22011=", "type 22011=„Zitat“ – l’été", "key enter"}, "#1|\xE3Zitat\xD2 \xD0 l\xD5\x8Et\x8E"},
      // A typed 'ä' (Windows-1252 0xE4) comes back as Mac Roman 0x8A.
      {kInputBox, {"set 22011=", "type 22011=äß€", "key enter"}, "#1|\x8A\xA7\xDB"},
      // A pasted 300-character text comes back cut to 249 characters, a
      // longer answer than the 10-byte request that asked for it.
      {"Name?|T|A", {"set 22011=" + typed300, "press 1005"}, "#1|" + std::string(249, 'w')},
      // A default text wider than the field comes back whole. No case types
      // into such a field: Wine 8's edit control writes before its buffer
      // when a character is typed at the start of it.
      {"Name?|T|A|B|" + std::string(200, 'W'), {"press 1005"}, "#1|" + std::string(200, 'W')},
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-InputBox", c.parameter, c.steps);
    SCOPED_TRACE("InputBox(" + Shown(c.parameter) + ") with " + std::to_string(c.steps.size()) + " steps");
    EXPECT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

std::string InputBox2(const std::string& items, const std::string& text = "Note") {
  return "Order|Pick a fruit|" + items + "|Remarks|OK|Later|" + text;
}

TEST(InputBox2, ShowsItsFieldsWithSortedItems) {
  const CallResult call = Call("Movara-InputBox2", InputBox2("Zitrone\rBirne\r\r\x8A" "pfel\r"), {"key esc"});
  ASSERT_EQ(1u, call.dialogs.size());
  const DialogSnapshot& dialog = call.dialogs[0];
  EXPECT_EQ("Order", dialog.title);
  EXPECT_EQ("Pick a fruit", ControlText(dialog, 22012));
  EXPECT_EQ("Remarks", ControlText(dialog, 1020));
  EXPECT_EQ("OK", ControlText(dialog, 1005));
  EXPECT_EQ("Later", ControlText(dialog, 1007));
  EXPECT_EQ("Note", ControlText(dialog, 22011));
  EXPECT_EQ(1009, dialog.focusId);
  ASSERT_NE(nullptr, dialog.Control(1009));
  // The list sorts the way the user's locale does: 'ä' with the a's.
  EXPECT_EQ((std::vector<std::string>{"\xE4pfel", "Birne", "Zitrone"}), dialog.Control(1009)->items);
  EXPECT_EQ("", ControlText(dialog, 1009)) << "nothing is chosen at the start";
}

TEST(InputBox2, ListItemsFromTheField) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i) + std::string(197, '.') + "\r";
  const struct {
    std::string items;
    size_t count;
    std::vector<std::string> shown;  // in the list's sorted order, where it matters
  } cases[] = {
      {"Anna\rBernd\r\rClara\r", 3, {"Anna", "Bernd", "Clara"}},
      {"\r\r\r", 0, {}},
      {"", 0, {}},
      {"Anna\r\nBernd", 2, {"\nBernd", "Anna"}},  // a line feed is part of the item
      {forty, 40, {}},                                // about 8 kB of parameter text
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-InputBox2", InputBox2(c.items), {"key esc"});
    ASSERT_EQ(1u, call.dialogs.size());
    ASSERT_NE(nullptr, call.dialogs[0].Control(1009));
    const std::vector<std::string>& items = call.dialogs[0].Control(1009)->items;
    EXPECT_EQ(c.count, items.size()) << "items " << Shown(c.items.substr(0, 40));
    if (!c.shown.empty()) {
      EXPECT_EQ(c.shown, items) << "items " << Shown(c.items);
    }
  }
}

TEST(InputBox2, AnswersWithChoiceAndText) {
  const std::string item300(300, 'i');
  const struct {
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      {InputBox2("Zitrone\rBirne\r\x8A" "pfel"), {"choose 1009=2", "press 1005"}, "#1|Zitrone|Note"},
      {InputBox2("Zitrone\rBirne\r\x8A" "pfel"), {"choose 1009=0", "press 1007"}, "#2|\x8A" "pfel|Note"},
      {InputBox2("Zitrone\rBirne"), {"press 1005"}, "#1||Note"},
      {InputBox2("Zitrone\rBirne"), {"close"}, "#0"},
      // Enter in the entry field presses the default button; Ctrl+Enter
      // starts a new line, which comes back as CR LF.
      {InputBox2("a"), {"set 22011=", "type 22011=x", "key enter"}, "#1||x"},
      {InputBox2("a"), {"set 22011=", "type 22011=x", "key ctrl+enter", "type 22011=ü", "press 1005"},
       "#1||x\r\n\x9F"},
      // Tab order: list, entry field, first button, second button.
      {InputBox2("a"), {"key tab", "key tab", "key tab", "key enter"}, "#2||Note"},
      {InputBox2("a"), {"set 22011=", "type 22011=" + std::string(300, 't'), "press 1005"},
       "#1||" + std::string(249, 't')},
      // The longest answer: two cut texts after a short request.
      {"T|P|" + item300, {"choose 1009=0", "set 22011=" + std::string(300, 't'), "press 1007"},
       "#2|" + std::string(249, 'i') + "|" + std::string(249, 't')},
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-InputBox2", c.parameter, c.steps);
    SCOPED_TRACE("InputBox2(" + Shown(c.parameter.substr(0, 60)) + ") with " + std::to_string(c.steps.size()) +
                 " steps");
    EXPECT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

}  // namespace

namespace {

// A block the host gives to one Idle call and clears right after it.
HostCallBlock gIdleBlock;
bool gIdleCalled = false;

void CALLBACK IdleWhileDialogShows(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = GetActiveWindow();
  char className[16] = "";
  if (dialog == nullptr || !GetClassNameA(dialog, className, sizeof className) ||
      lstrcmpA(className, "#32770") != 0) {
    return;
  }
  KillTimer(nullptr, timer);
  gIdleBlock = NewCallBlock(kCallIdle);
  CallPlugin(&gIdleBlock);
  ZeroMemory(&gIdleBlock, sizeof gIdleBlock);
  gIdleCalled = true;
}

TEST(DialogRequest, HostCallDuringTheDialogLeavesTheAnswerAlone) {
  gIdleCalled = false;
  // Fires before the user's next step: the user acts every 10 ms.
  SetTimer(nullptr, 0, 1, IdleWhileDialogShows);
  const CallResult call = Call("Movara-InputBox", "Name?|Title|OK|No|Anna", {"key tab", "key tab", "press 1005"});
  ASSERT_TRUE(gIdleCalled) << "the host made no call while the dialog showed";
  EXPECT_EQ("#1|Anna", call.result()) << Shown(call.result());
}

}  // namespace
