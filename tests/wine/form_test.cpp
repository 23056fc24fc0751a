// Movara-Form as a script's user meets it: the form built from the
// parameter, filled and answered through the dialog manager, its required
// fields, its bars refused, its countdown, its refusals, and the exact
// bytes handed back to the host. Texts in the parameters are the host's
// (Mac Roman); what the dialog shows is Windows' code page.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wine/form_screen.h"
#include "tests/wine/harness.h"

namespace {

// Every kind, the CHECK required, three buttons: "Bitte ausfüllen.",
// "Später".
const std::string kEveryKind =
    "Anmeldung|Bitte ausf\x9Fllen.|TEXT &Name=Anna\rNOTE Bemerkung=\rSECRET Passwort=wird ignoriert\r"
    "CHECK! Newsletter\rCHOICE Abteilung=Vertrieb;*Einkauf;Lager|Senden;Sp\x8Ater;Abbrechen|";
// Its fields' controls, and the first button's.
constexpr int kName = 3001, kRemark = 3002, kPassword = 3003, kNewsletter = 3004, kDepartment = 3005;
constexpr int kNote = 3020;

struct FormCase {
  const char* what;
  std::string parameter;
  std::vector<std::string> steps;
  std::string result;
};

// The answer for every way the user leaves a form: one table, the cases
// differing only in data.
TEST(Form, AnswersAsTheUserLeavesIt) {
  const std::string kEveryKindFor1Second = kEveryKind + "1";
  const FormCase cases[] = {
      {"every kind filled, the first button",
       kEveryKind,
       {"key end", "type 3001= Meier", "type 3002=Zeile 1", "key enter", "type 3002=Zeile 2", "type 3003=geheim",
        "click 3004", "choose 3005=2", "press 1005"},
       "#1|Anna Meier|Zeile 1\rZeile 2|geheim|1|Lager"},
      {"Enter in a one-line field presses the first button", kEveryKind, {"click 3004", "click 3001", "key enter"},
       "#1|Anna|||1|Einkauf"},
      {"Enter in a NOTE starts a line", kEveryKind, {"click 3004", "type 3002=a", "key enter", "type 3002=b", "press 1005"},
       "#1|Anna|a\rb||1|Einkauf"},
      {"the second button, the required box empty", kEveryKind, {"press 1007"}, "#2|Anna|||0|Einkauf"},
      {"the third button", kEveryKind, {"type 3003=x", "press 1008"}, "#3|Anna||x|0|Einkauf"},
      {"Esc, the required box empty", kEveryKind, {"key esc"}, "#0"},
      {"the close command", kEveryKind, {"click 3004", "close"}, "#0"},
      {"the required box refused, then ticked", kEveryKind, {"press 1005", "click 3004", "press 1005"},
       "#1|Anna|||1|Einkauf"},
      {"a CHECK ticked at the start, unticked", "T||CHECK Ja=1|", {"click 3001", "press 1005"}, "#1|0"},
      {"a required CHOICE starts with nothing chosen and waits for a choice", "T||CHOICE! Farbe=Rot;Gr\x9Fn|",
       {"press 1005", "choose 3001=1", "press 1005"}, "#1|Gr\x9Fn"},
      {"the marked option chosen at the start", "T||CHOICE Farbe=Rot; *Blau ;;Gelb|", {"key enter"}, "#1|Blau"},
      {"a required field filled with a bar alone stays empty", "T||TEXT! Name|", {"type 3001=|", "press 1005",
       "type 3001=ok", "press 1005"}, "#1|ok"},
      {"bars typed", "T||TEXT Name|", {"type 3001=a|b||c", "press 1005"}, "#1|abc"},
      {"bars pasted", "T||TEXT Name|", {"type 3001=ab", "key home", "paste 3001=x|y", "press 1005"}, "#1|xyab"},
      {"bars pasted into a NOTE", "T||NOTE Notiz|", {"paste 3001=1|2|3", "press 1005"}, "#1|123"},
      {"a bar typed into a SECRET", "T||SECRET Passwort|", {"type 3001=ge|heim", "press 1005"}, "#1|geheim"},
      {"bars set as a program sets them", "T||TEXT Name|", {"set 3001=|a|", "press 1005"}, "#1|a"},
      {"bars set into a NOTE, which reports no change", "T||NOTE Notiz|", {"set 3001=1|2\r\n|3", "press 1005"},
       "#1|12\r3"},
      {"the host's characters both ways", "Gr\x9A\xA7" "e|\x8A\x9A\x9F|TEXT Stra\xA7" "e=M\x9Fhle\rCHOICE W\x8Ahrung=$;\xDB|",
       {"key end", "type 3001=ä€", "choose 3002=1", "press 1005"}, "#1|M\x9Fhle\x8A\xDB|\xDB"},
      {"no fields: the button alone", "Weiter?|Der Export l\x8Auft.||Weiter;Abbrechen|", {"press 1007"}, "#2"},
      {"no fields, one OK", "Hinweis|Fertig.", {"key enter"}, "#1"},
      {"the timeout without fields", "Weiter?|Der Export l\x8Auft.||Weiter;Abbrechen|1", {"wait 10000"}, "#T"},
      {"the timeout: the values as they stand, the required box not waited for", kEveryKindFor1Second,
       {"wait 10000"}, "#T|Anna|||0|Einkauf"},
      {"a key stops the countdown for good", "Weiter?|M||Weiter;Nein|3", {"key tab", "wait 3600", "press 1007"}, "#2"},
      {"a click stops it", "T||TEXT Name|OK|3", {"click 3001", "wait 3600", "press 1005"}, "#1|"},
      {"a box ticked by its button message stops it", "T||CHECK Ja|OK|3", {"press 3001", "wait 3600", "press 1005"},
       "#1|1"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CallResult call = Call("Movara-Form", c.parameter, c.steps);
    EXPECT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

// A form that cannot be shown as written is "<<ERROR>>" and no dialog; a
// parameter that is empty or too long, "<<FEHLER>>", as for every dialog.
TEST(Form, RefusesWhatItCannotShow) {
  std::string thirteen;
  for (int i = 1; i <= 13; ++i) thirteen += "TEXT Feld " + std::to_string(i) + "\r";
  const struct {
    const char* what;
    std::string parameter;
    std::string result;
  } cases[] = {
      {"an empty parameter", "", "<<FEHLER>>"},
      {"32,000 bytes", "T|" + std::string(31998, 'x'), "<<FEHLER>>"},
      {"an unknown kind", "T||TEXT Name\rLIST Farben=a;b|", "<<ERROR>>"},
      {"a line without a label", "T||TEXT =Anna|", "<<ERROR>>"},
      {"a kind alone", "T||CHECK!|", "<<ERROR>>"},
      {"thirteen fields", "T||" + thirteen + "|", "<<ERROR>>"},
      {"four buttons", "T|||A;B;C;D", "<<ERROR>>"},
      {"a timeout of letters", "T|||OK|bald", "<<ERROR>>"},
      {"a timeout with a fraction", "T|||OK|1.5", "<<ERROR>>"},
      {"a negative timeout", "T|||OK|-1", "<<ERROR>>"},
      {"a timeout over a day", "T|||OK|86401", "<<ERROR>>"},
      {"a CHOICE without options", "T||CHOICE Farbe=;|", "<<ERROR>>"},
      {"two options marked", "T||CHOICE Farbe=*Rot;*Blau|", "<<ERROR>>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CallResult call = Call("Movara-Form", c.parameter, {}, "before");
    EXPECT_TRUE(call.dialogs.empty()) << "a dialog showed";
    EXPECT_EQ(c.result, call.result());
    EXPECT_TRUE(IsWindowEnabled(HostFrame()));
  }
  // 31,999 bytes are a form: a title and parts after the fifth, which are
  // ignored. (A message that long takes Wine's edit control seconds to
  // wrap, a minute under the i386 emulator.)
  const CallResult longest = Call("Movara-Form", "T|||||" + std::string(31993, 'x'), {"key esc"});
  ASSERT_EQ(1u, longest.dialogs.size());
  EXPECT_EQ("#0", longest.result());
}

std::vector<int> ControlIds(const DialogSnapshot& dialog) {
  std::vector<int> ids;
  for (const ControlSnapshot& control : dialog.controls) ids.push_back(control.id);
  return ids;
}

const ControlSnapshot& ControlOf(const DialogSnapshot& dialog, int id) {
  static const ControlSnapshot kNone = {};
  const ControlSnapshot* control = dialog.Control(id);
  if (control == nullptr) ADD_FAILURE() << "no control " << id;
  return control != nullptr ? *control : kNone;
}

// Labels in one column, fields in another, top to bottom in the Tab order,
// the buttons below at the right, the first field with the keyboard; the
// look of Movara's other dialogs, centred over the host's frame.
TEST(Form, ShowsEveryKindInTwoColumns) {
  const CallResult call = Call("Movara-Form", kEveryKind, {"key esc"});
  ASSERT_EQ(1u, call.dialogs.size());
  const DialogSnapshot& form = call.dialogs[0];
  EXPECT_EQ("Anmeldung", form.title);
  EXPECT_EQ((std::vector<int>{3000, 3101, kName, 3102, kRemark, 3103, kPassword, kNewsletter, 3105, kDepartment,
                              kNote, 1005, 1007, 1008}),
            ControlIds(form));
  EXPECT_EQ("Bitte ausf\xFCllen.", ControlText(form, 3000));
  EXPECT_EQ("&Name", ControlText(form, 3101));
  EXPECT_EQ("Bemerkung", ControlText(form, 3102));
  EXPECT_EQ("Passwort", ControlText(form, 3103));
  EXPECT_EQ("Abteilung", ControlText(form, 3105));
  EXPECT_EQ("Anna", ControlText(form, kName));
  EXPECT_EQ("", ControlText(form, kPassword)) << "a SECRET's value is ignored";
  EXPECT_EQ("Newsletter", ControlText(form, kNewsletter));
  EXPECT_EQ("", ControlText(form, kNote));
  EXPECT_EQ("Senden", ControlText(form, 1005));
  EXPECT_EQ("Sp\xE4ter", ControlText(form, 1007));
  EXPECT_EQ("Abbrechen", ControlText(form, 1008));

  EXPECT_EQ(0u, ControlOf(form, kName).style & (ES_PASSWORD | ES_MULTILINE));
  EXPECT_NE(0u, ControlOf(form, kRemark).style & ES_MULTILINE);
  EXPECT_NE(0, ControlOf(form, kPassword).passwordChar);
  EXPECT_EQ(static_cast<DWORD>(BS_AUTOCHECKBOX), ControlOf(form, kNewsletter).style & BS_TYPEMASK);
  EXPECT_EQ((std::vector<std::string>{"Vertrieb", "Einkauf", "Lager"}), ControlOf(form, kDepartment).items);
  EXPECT_EQ(1, ControlOf(form, kDepartment).selection);
  EXPECT_EQ(static_cast<DWORD>(BS_DEFPUSHBUTTON), ControlOf(form, 1005).style & BS_TYPEMASK);
  EXPECT_EQ(kName, form.focusId);

  // The columns, and the rows one under the other.
  const int fields[] = {kName, kRemark, kPassword, kNewsletter, kDepartment};
  LONG below = ControlOf(form, 3000).rect.bottom;
  for (int id : fields) {
    const RECT& field = ControlOf(form, id).rect;
    EXPECT_EQ(ControlOf(form, kName).rect.left, field.left) << id;
    EXPECT_GT(field.top, below) << id << " overlaps what is above it";
    below = field.bottom;
    const ControlSnapshot* label = form.Control(id + 100);
    if (label == nullptr) continue;
    EXPECT_EQ(ControlOf(form, 3101).rect.left, label->rect.left) << id;
    EXPECT_LE(label->rect.right, field.left) << id;
    EXPECT_GE(label->rect.top, field.top) << id;
  }
  for (const ControlSnapshot& control : form.controls) {
    EXPECT_TRUE(control.rect.left >= 0 && control.rect.top >= 0 && control.rect.right <= form.client.right &&
                control.rect.bottom <= form.client.bottom)
        << control.id << " at " << ShownRect(control.rect) << " outside the client area " << ShownRect(form.client);
  }
  const RECT& first = ControlOf(form, 1005).rect;
  const RECT& second = ControlOf(form, 1007).rect;
  const RECT& third = ControlOf(form, 1008).rect;
  EXPECT_GT(first.top, ControlOf(form, kNote).rect.top);
  EXPECT_EQ(first.top, third.top);
  EXPECT_LT(second.right, first.left);
  EXPECT_LT(third.right, second.left);

  // The font and the look of the other dialogs, and their owner.
  const CallResult input = Call("Movara-InputBox", "Name?|Anmeldung|OK|Abbrechen|Anna", {"key esc"});
  ASSERT_EQ(1u, input.dialogs.size());
  EXPECT_EQ(input.dialogs[0].fontFace, form.fontFace);
  EXPECT_EQ(input.dialogs[0].fontHeight, form.fontHeight);
  EXPECT_EQ(input.dialogs[0].style, form.style);
  EXPECT_EQ(HostFrame(), form.owner);
  EXPECT_FALSE(form.ownerEnabled) << "the host took input while the form waited";
  RECT frame;
  GetWindowRect(HostFrame(), &frame);
  EXPECT_LE(std::abs((form.rect.left + form.rect.right) - (frame.left + frame.right)), 2)
      << "form " << ShownRect(form.rect) << ", frame " << ShownRect(frame);
  EXPECT_LE(std::abs((form.rect.top + form.rect.bottom) - (frame.top + frame.bottom)), 2)
      << "form " << ShownRect(form.rect) << ", frame " << ShownRect(frame);
}

// Button 1 shows which required field is empty, and that field gets the
// keyboard; the others never wait.
TEST(Form, ARequiredFieldHoldsTheFirstButtonBack) {
  const CallResult call = Call("Movara-Form", "T||TEXT! &Name\rCHOICE! Farbe=Rot;Blau\rCHECK! Ja|OK;Nein",
                               {"press 1005", "look", "type 3001=x", "press 1005", "look", "choose 3002=0",
                                "press 1005", "look", "click 3003", "press 1005"});
  ASSERT_EQ(4u, call.dialogs.size());
  EXPECT_EQ("Please fill in \"Name\".", ControlText(call.dialogs[1], kNote));
  EXPECT_EQ(3001, call.dialogs[1].focusId);
  EXPECT_EQ("Please choose \"Farbe\".", ControlText(call.dialogs[2], kNote));
  EXPECT_EQ(3002, call.dialogs[2].focusId);
  EXPECT_EQ("Please tick \"Ja\".", ControlText(call.dialogs[3], kNote));
  EXPECT_EQ(3003, call.dialogs[3].focusId);
  EXPECT_EQ("#1|x|Rot|1", call.result());
}

// The first button counts down on its caption; a key stops it there for
// good, its caption whole again.
TEST(Form, TheCountdownShowsOnTheFirstButton) {
  const CallResult call = Call("Movara-Form", "Weiter?|M||Weiter;Nein|30", {"key tab", "look", "press 1007"});
  ASSERT_EQ(2u, call.dialogs.size());
  EXPECT_EQ("Weiter (30)", ControlText(call.dialogs[0], 1005));
  EXPECT_EQ("Weiter", ControlText(call.dialogs[1], 1005));
  EXPECT_EQ("#2", call.result());
  const CallResult plain = Call("Movara-Form", "T|M|||9", {"key esc"});
  ASSERT_EQ(1u, plain.dialogs.size());
  EXPECT_EQ("OK (9)", ControlText(plain.dialogs[0], 1005));
}

// A host whose documents are not there (the window's pictures are made with
// a document open) does not change the form.
TEST(Form, ShowsWhereTheHostHasNoDocument) {
  CloseAllDocuments();
  const CallResult call = Call("Movara-Form", "T||TEXT Name=Anna|OK", {"key enter"});
  EXPECT_EQ("#1|Anna", call.result());
}

}  // namespace

const char kTwelveFieldForm[] =
    "Zw\x9Alf Felder|Eine Nachricht \x9F" "ber zwei Zeilen, damit man sieht, wie sie umbricht und wie viel Platz "
    "sie braucht, wenn zw\x9Alf Felder darunter stehen.|TEXT! Vorname=Anna\rTEXT Nachname=M\x9Fller\rNOTE "
    "Anschrift=\rTEXT Postleitzahl=\rTEXT Ort=\rCHOICE Land=*Deutschland;\x85sterreich;Schweiz\rTEXT E-Mail=\rTEXT "
    "Telefon=\rSECRET Passwort\rSECRET Passwort wiederholen\rCHECK Newsletter\rCHECK! Ich stimme den Bedingungen "
    "zu|Senden;Sp\x8Ater;Abbrechen|30";

namespace {

// Whether every control of the form lies inside its client area, and the
// rows one under the other; what is wrong, else "".
std::string LaidOutWithin(const DialogSnapshot& form) {
  std::string wrong;
  LONG below = -1;
  for (const ControlSnapshot& control : form.controls) {
    if (control.rect.left < 0 || control.rect.top < 0 || control.rect.right > form.client.right ||
        control.rect.bottom > form.client.bottom) {
      wrong += " control " + std::to_string(control.id) + " at " + ShownRect(control.rect) + " is outside " +
               ShownRect(form.client) + ";";
    }
    if (control.id > 3000 && control.id <= 3012) {
      if (control.rect.top <= below) wrong += " field " + std::to_string(control.id) + " overlaps the one above;";
      below = control.rect.bottom;
    }
  }
  return wrong;
}

// At this suite's 96 DPI, on its larger screen, the twelve fields need no
// more than an 800 by 600 screen's work area (the task bar taken off).
TEST(Form, TwelveFieldsNeedLessThanAnEightHundredBySixHundredScreen) {
  const CallResult call = Call("Movara-Form", kTwelveFieldForm, {"key esc"});
  ASSERT_EQ(1u, call.dialogs.size());
  const DialogSnapshot& form = call.dialogs[0];
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(96, GetDeviceCaps(screen, LOGPIXELSY)) << "this suite runs at 96 DPI";
  ReleaseDC(nullptr, screen);
  EXPECT_LE(form.rect.right - form.rect.left, 800) << ShownRect(form.rect);
  EXPECT_LE(form.rect.bottom - form.rect.top, 570) << ShownRect(form.rect);
  EXPECT_EQ("", LaidOutWithin(form));
  EXPECT_EQ("#0", call.result());
}

#if defined(_WIN64)
// In the 64-bit suite only: a second 32-bit process costs a minute under
// the i386 emulator, and the layout is the same code on both.

// The registry's DPI for the processes that start while it lives; what
// was there before comes back.
class DpiSetting {
 public:
  explicit DpiSetting(DWORD dpi) {
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) !=
        ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof before_;
    had_ = RegQueryValueExA(key_, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&before_), &size) ==
           ERROR_SUCCESS;
    set_ = RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
           ERROR_SUCCESS;
  }
  ~DpiSetting() {
    if (key_ == nullptr) return;
    if (had_) {
      RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_), sizeof before_);
    } else {
      RegDeleteValueA(key_, "LogPixels");
    }
    RegCloseKey(key_);
  }
  DpiSetting(const DpiSetting&) = delete;
  DpiSetting& operator=(const DpiSetting&) = delete;
  bool set() const { return set_; }

 private:
  HKEY key_ = nullptr;
  DWORD before_ = 0;
  bool had_ = false;
  bool set_ = false;
};

// The line of the report that starts with `key`, without the key.
std::string ReportLine(const std::string& report, const std::string& key) {
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, key.size() + 1, key + " ") == 0) return line.substr(key.size() + 1);
  }
  return "";
}

TEST(Form, TwelveFieldsFitAnEightHundredBySixHundredScreenAt120Dpi) {
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  const std::string report = std::string(folder) + "movara-form-screen.txt";
  DeleteFileA(report.c_str());
  {
    DpiSetting dpi(120);
    ASSERT_TRUE(dpi.set()) << "cannot set the DPI in the registry";
    // Wine's explorer makes a desktop of that size, runs the program on it
    // and ends when the program does.
    DWORD status = 0;
    ASSERT_TRUE(RunChildProcess("explorer.exe /desktop=MovaraForm,800x600 " + ThisProgramQuoted() + " " +
                                    kFormOnThisScreenSwitch + " \"" + report + "\"",
                                120000, &status))
        << "the copy on the small screen did not start or did not end";
  }
  std::ifstream file(report);
  std::stringstream read;
  read << file.rdbuf();
  const std::string seen = read.str();
  DeleteFileA(report.c_str());
  ASSERT_FALSE(seen.empty()) << "the copy on the small screen wrote nothing";
  SCOPED_TRACE(seen);
  EXPECT_EQ("120", ReportLine(seen, "dpi"));
  EXPECT_EQ("800 600", ReportLine(seen, "screen"));
  EXPECT_EQ("#0", ReportLine(seen, "answer"));
  EXPECT_EQ("", ReportLine(seen, "wrong"));
  EXPECT_EQ("yes", ReportLine(seen, "inside-work-area"));
}
#endif

}  // namespace

int ShowFormOnThisScreen(const char* report) {
  std::ofstream out(report);
  std::string error;
  if (!LoadPlugin(nullptr, &error)) {
    out << "wrong cannot load the plug-in: " << error << "\n";
    return 1;
  }
  CreateHostFrame();
  OpenDocument("Kunden");
  PumpMessages();
  SwitchPluginOn();
  ActivateHostFrame();
  const UserCall call = CallWithUser(static_cast<uint32_t>(FunctionIdByName("Movara-Form")), kTwelveFieldForm,
                                     Steps({"key esc"}), std::string(), WhenStepsRunOut::kCancel);
  HDC screen = GetDC(nullptr);
  out << "dpi " << GetDeviceCaps(screen, LOGPIXELSY) << "\n";
  ReleaseDC(nullptr, screen);
  out << "screen " << GetSystemMetrics(SM_CXSCREEN) << " " << GetSystemMetrics(SM_CYSCREEN) << "\n";
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  out << "work-area " << ShownRect(work) << "\n";
  out << "answer " << EscapeBytes(call.outcome.result) << "\n";
  if (call.user.dialogs.empty()) {
    out << "wrong no dialog showed\n";
    return 1;
  }
  const DialogSnapshot& form = call.user.dialogs[0];
  out << "dialog " << ShownRect(form.rect) << ", base units " << ShownRect(form.baseUnits) << "\n";
  out << "inside-work-area "
      << (form.rect.left >= work.left && form.rect.top >= work.top && form.rect.right <= work.right &&
                  form.rect.bottom <= work.bottom
              ? "yes"
              : "no")
      << "\n";
  const std::string wrong = LaidOutWithin(form);
  if (!wrong.empty()) out << "wrong" << wrong << "\n";
  for (const std::string& line : call.user.missedSteps) out << "wrong " << line << "\n";
  return call.outcome.result == "#0" ? 0 : 1;
}
