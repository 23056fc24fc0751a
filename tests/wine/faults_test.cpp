// Host faults: every function called while the host misbehaves or its
// windows are missing. One table of function and fault gives the answer a
// script then sees; three faults give the same answer for every function
// and are rules beside the table.
#include <windows.h>
#include <commctrl.h>

#include "hostsim/side_frames.h"
#include "tests/wine/function_rows.h"
#include "tests/wine/harness.h"

namespace {

// The result handle as the host left it: not resized, or resized and
// nothing written.
const std::string kUntouched = "(untouched)";
// Replaced by the pointer's place in the document "Kunden" and its scroll
// positions: "x|y|0|0" in the document's client coordinates.
const std::string kPointerInDocument = "(pointer in Kunden)";

const POINT kPointer = {123, 234};

// The scenes with something missing, and the faulty handles.
enum Fault {
  kNoFault,
  kNullParameter,        // no parameter handle at all
  kEmptyParameterBlock,  // a parameter handle of size 0 and no data pointer
  kNoActiveWindow,        // the user works in another program, say
  kNoMdiClient,           // the active window has no child: a window of the host's that is no frame
  kNoDocument,            // the frame's MDI client has no document
  kClosedBetweenCalls,    // a call acted on the document, then it was closed
  kFaultCount
};

const char* const kFaultNames[kFaultCount] = {
    "no fault",         "no parameter handle", "an empty parameter block", "no active window",
    "no MDI client",    "no document",         "the document closed between calls"};

struct FaultRow {
  const char* function;
  std::string parameter;
  std::vector<std::string> steps;  // answer the dialog if one shows
  std::string results[kFaultCount];
};

// The scene of every case: the host's frame active with one document,
// "Kunden", the pointer at a known place of the screen.
void SetUpScene() {
  CloseAllDocuments();
  HideSideFrames();
  ResetHostFrame();
  OpenDocument("Kunden");
  SetCursorPos(kPointer.x, kPointer.y);
  ActivateHostFrame();
}

HWND DocumentKunden() { return FindWindowExA(HostMdiClient(), nullptr, nullptr, "Kunden"); }

std::string PointerInDocument() {
  POINT point = kPointer;
  ScreenToClient(DocumentKunden(), &point);
  return std::to_string(point.x) + "|" + std::to_string(point.y) + "|0|0";
}

struct FaultCall {
  UserCall call;
  std::vector<std::string> callbacks;
};

FaultCall CallWithFault(const FaultRow& row, HWND active, HandleFault handles, const std::string& initialResult) {
  ActivateWindow(active);
  FaultCall fault;
  fault.call = CallWithUser(static_cast<uint32_t>(FunctionIdByName(row.function)), row.parameter, Steps(row.steps),
                            initialResult, WhenStepsRunOut::kCancel, handles);
  fault.callbacks = HostCallLog();
  return fault;
}

// What no call may do, whatever the fault.
void ExpectNoHarm(const FaultCall& fault) {
  const FunctionOutcome& outcome = fault.call.outcome;
  for (const std::string& line : fault.call.user.missedSteps) ADD_FAILURE() << line;
  EXPECT_TRUE(outcome.parameterIntact) << "wrote into the parameter handle";
  EXPECT_TRUE(outcome.resultGuardIntact) << "wrote past the end of the result handle";
  EXPECT_EQ(0, outcome.parameterLocks) << "left the parameter locked";
}

std::string ResultSeen(const FunctionOutcome& outcome, const std::string& initialResult) {
  if (!outcome.touched && outcome.result == initialResult) return kUntouched;
  return outcome.result;
}

const std::string kError = "<<ERROR>>";
const std::string kTooLong = "<<FEHLER>>";
const std::string kVersion = "Movara Plugin 2.0";
#define SAME_IN_EVERY_SCENE(result) \
  { result, result, result, result, result, result, result }
#define DIALOG(result) \
  { result, kTooLong, kTooLong, result, result, result, result }

const FaultRow kRows[] = {
    {"Movara-Version", "", {}, SAME_IN_EVERY_SCENE(kVersion)},
#if defined(_WIN64)  // Windows' open dialog: kShellDialogsShown
    {"Movara-FileDialog", "OPEN|Datei|C:\\windows|win.ini", {"key enter"}, DIALOG("#1|C:\\windows\\win.ini")},
#endif
    {"Movara-Checkbox", "Sorten?|Apfel\rBirnen|Bestellung|OK|Nein|Birnen", {"press 1005"}, DIALOG("#1|Birnen|")},
    {"Movara-Checkbox2", "Kunden|OK|Nein|Apfel\rBirnen|Birnen|30|40|200|150", {"key enter"}, DIALOG("#1|Birnen|")},
    {"Movara-InfoBox1", "Gespeichert.|OK", {"press 1005"}, DIALOG("#1")},
    {"Movara-InfoBox2", "L\x9Aschen?|Ja|Nein", {"press 1007"}, DIALOG("#2")},
    {"Movara-InfoBox3", "Wohin?|Drucker|Datei|Mail", {"press 1008"}, DIALOG("#3")},
    {"Movara-InputBox", "Name:|Anmeldung|OK|Abbrechen|Anna", {"key enter"}, DIALOG("#1|Anna")},
    {"Movara-InputBox2", "Titel|Wahl:|Rot\rBlau|Text:|OK|Nein|Notiz", {"choose 1009=0", "press 1005"},
     DIALOG("#1|Blau|Notiz")},
    {"Movara-Listbox", "Farbe?|Rot\rBlau|Farbe|OK|Nein", {"key enter"}, DIALOG("#1|Rot")},
    // Without a document to lie over the pop-ups show unplaced.
    {"Movara-Listbox2", "Kunden|Rot\rBlau|10|20|150|100", {"key enter"}, DIALOG("Rot")},
    {"Movara-Listbox3", "Kunden|Rot\rBlau|10|20|150|100", {"click 1010=1"}, DIALOG("Blau")},
    // An empty parameter still shows the box: empty, with an OK button.
    {"Movara-MessageBox", "Fertig.|Movara|0", {"key enter"}, SAME_IN_EVERY_SCENE("#1")},
    {"Movara-PasswBox", "Passwort:|Anmeldung|OK|Abbrechen", {"type 22011=Sommer", "key enter"}, DIALOG("#1|Sommer")},
    {"Movara-Form", "Anmeldung||TEXT Name=Anna\rCHECK! Ja|OK", {"click 3002", "press 1005"}, DIALOG("#1|Anna|1")},
    {"Movara-PasswBox2", "Benutzer:|Passwort:|Anmeldung|OK|Abbrechen",
     {"type 1006=Anna", "type 22011=Sommer", "press 1005"}, DIALOG("#1|Sommer|Anna")},
    {"Movara-PasswBox3", "Benutzer:|Passwort:|Zoe\rAnna|Anmeldung|OK|Nein",
     {"choose 1009=0", "type 22011=Sommer", "press 1005"}, DIALOG("#1|Anna|Sommer")},
    {"Movara-PasswBox4", "Oben|Alt|Neu|Noch einmal|Titel|OK|Nein|*",
     {"type 22011=a", "type 23015=b", "type 23014=c", "press 1005"}, DIALOG("#1|a|b|c")},
    {"Movara-MoveWindow", "Kunden|10|20", {}, SAME_IN_EVERY_SCENE(kUntouched)},
    {"Movara-CenterWindow", "Kunden", {}, SAME_IN_EVERY_SCENE(kUntouched)},
    {"Movara-SizeWindow", "Kunden|300|200", {}, SAME_IN_EVERY_SCENE(kUntouched)},
    // An empty name takes the front document.
    {"Movara-CloseBox", "Kunden", {}, {"0", "0", "0", "0", "0", kUntouched, kUntouched}},
    {"Movara-RenameWindow", "Kunden|Kunden", {}, {"<<OK>>", kError, kError, "<<OK>>", "<<OK>>", "<<OK>>", "<<OK>>"}},
    // The host's frame, whichever window is active.
    {"Movara-MoveFM", "", {}, SAME_IN_EVERY_SCENE("40|30|800|600")},
    // The empty parameter's switch is 0, and its empty name the front document.
    // Opens the window, which the next case's scene finds open: it writes
    // nothing either way.
    {"Movara-Progress", "NEWTEXT|Hallo", {}, SAME_IN_EVERY_SCENE(kUntouched)},
    // The one command that answers; NEW first, so that nobody has stopped
    // the window it asks about.
    {"Movara-Progress", "NEWSTOPPED", {}, {"0", kUntouched, kUntouched, "0", "0", "0", "0"}},
    {"Movara-RemoveTitleBar", "Kunden|1", {}, {"1", "0", "0", "1", "1", kError, kError}},
    {"Movara-RemoveScrollBar", "Kunden|1", {}, {"1", "0", "0", "1", "1", "1", "1"}},
    {"Movara-RemoveResize", "Kunden|1", {}, {"1", "0", "0", "1", "1", "1", "1"}},
    {"Movara-MinimizeWindow", "Kunden|1", {}, {"1", "0", "0", "1", "1", kError, kError}},
    {"Movara-RemoveAppMenu", "|1", {}, {"1", "0", "0", "1", "1", "1", "1"}},
    // Without a document the pointer is read in screen coordinates.
    {"Movara-GetMousePosition", "Kunden", {}, {kPointerInDocument, kError, kError, kPointerInDocument,
                                               kPointerInDocument, "123|234|0|0", "123|234|0|0"}},
    {"Movara-RemoveStatusbar", "", {}, SAME_IN_EVERY_SCENE("0")},
    {"Movara-MaximizeWindow", "Kunden|1", {}, {"1", "0", "0", "1", "1", kError, kError}},
};

// Sets the fault's scene up and answers the window to be active during the
// call; `handles` gets the fault of the handles.
HWND SetUpFault(Fault fault, const FaultRow& row, HandleFault* handles) {
  SetUpScene();
  *handles = HandleFault::kNone;
  switch (fault) {
    case kNoFault: break;
    case kNullParameter: *handles = HandleFault::kNullParameter; break;
    case kEmptyParameterBlock: *handles = HandleFault::kEmptyParameterBlock; break;
    case kNoActiveWindow: return nullptr;
    case kNoMdiClient: return ShowSideFrame(SideFrame::kNoChild);
    case kNoDocument: CloseAllDocuments(); break;
    case kClosedBetweenCalls:
      ExpectNoHarm(CallWithFault(row, HostFrame(), HandleFault::kNone, ""));
      CloseAllDocuments();
      break;
    case kFaultCount: break;
  }
  return HostFrame();
}

class HostFaults : public testing::Test {
 protected:
  void TearDown() override {
    SetHostMemError(0);
    CallFunction(23, "DEL");
    CloseAllDocuments();
    HideSideFrames();
    ResetHostFrame();
    ActivateHostFrame();
  }
};

TEST_F(HostFaults, EveryFunctionAnswersAsDocumentedInEveryFault) {
  for (const FaultRow& row : kRows) {
    for (int fault = kNoFault; fault < kFaultCount; ++fault) {
      SCOPED_TRACE(std::string(row.function) + "(" + EscapeBytes(row.parameter) + ") with " + kFaultNames[fault]);
      HandleFault handles;
      HWND active = SetUpFault(static_cast<Fault>(fault), row, &handles);
      std::string expected = row.results[fault];
      if (expected == kPointerInDocument) expected = PointerInDocument();
      const FaultCall call = CallWithFault(row, active, handles, "before");
      ExpectNoHarm(call);
      // A dialog belongs to the window that was active, and to the host's
      // frame without one.
      for (const DialogSnapshot& dialog : call.call.user.dialogs) {
        if (row.function != std::string("Movara-MessageBox")) {
          EXPECT_EQ(active != nullptr ? active : HostFrame(), dialog.owner) << dialog.title;
        }
      }
      EXPECT_EQ(Shown(expected), Shown(ResultSeen(call.call.outcome, "before")));
      HideSideFrames();
    }
  }
}

BOOL CALLBACK AddProgressWindow(HWND window, LPARAM found) {
  if (FindWindowExA(window, nullptr, "msctls_progress32", nullptr) != nullptr) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

std::vector<HWND> ProgressWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), AddProgressWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The progress window destroyed behind the plug-in's back (the host closing
// its windows, say): every command then finds no window and does nothing,
// "STOPPED" does not take it for the user's stop, and "NEW" opens a fresh
// one.
TEST_F(HostFaults, ProgressWindowDestroyedBehindThePluginsBack) {
  SetUpScene();
  CallFunction(23, "NEW|0|100");
  std::vector<HWND> windows = ProgressWindows();
  ASSERT_EQ(1u, windows.size());
  DestroyWindow(windows[0]);
  PumpMessages();
  EXPECT_EQ("0", CallFunction(23, "STOPPED", "before").result);
  for (const char* command : {"STEP", "TEXT|Hallo", "SETPOS|5", "SETRANGE|0|10", "SETSTEP|2", "DEL"}) {
    const FunctionOutcome outcome = CallFunction(23, command, "before");
    EXPECT_FALSE(outcome.touched) << command;
    EXPECT_TRUE(ProgressWindows().empty()) << command;
  }
  CallFunction(23, "NEW|0|50");
  windows = ProgressWindows();
  ASSERT_EQ(1u, windows.size());
  HWND bar = FindWindowExA(windows[0], nullptr, "msctls_progress32", nullptr);
  EXPECT_EQ(50, SendMessageA(bar, PBM_GETRANGE, FALSE, 0));
  CallFunction(23, "DEL");
  EXPECT_TRUE(ProgressWindows().empty());
}

// Ids without a function leave the result alone whatever the fault.
TEST_F(HostFaults, IdsWithoutFunctionDoNothing) {
  SetUpScene();
  for (uint32_t id = 0; id <= kLastCalledId; ++id) {
    if (*FunctionRowOf(id).name != '\0') continue;
    for (HandleFault handles : {HandleFault::kNone, HandleFault::kNullParameter, HandleFault::kNullResult,
                                HandleFault::kEmptyParameterBlock, HandleFault::kEmptyResultBlock}) {
      const FunctionOutcome outcome = CallFunction(id, "Kunden|1", "before", handles);
      EXPECT_TRUE(HostCallLog().empty()) << "id " << id;
      EXPECT_FALSE(outcome.touched) << "id " << id;
    }
  }
}

// When the host cannot size the result handle, nothing is copied: the
// result stays as the host had it, for every function.
TEST_F(HostFaults, MemoryErrorLeavesEveryResultAsTheHostHadIt) {
  for (const FaultRow& row : kRows) {
    SCOPED_TRACE(row.function);
    SetUpScene();
    SetHostMemError(-108);
    const FaultCall call = CallWithFault(row, HostFrame(), HandleFault::kNone, "before");
    SetHostMemError(0);
    ExpectNoHarm(call);
    EXPECT_EQ("before", call.call.outcome.result);
  }
}

// Without a result handle the dialogs still run and are answered, and
// nothing is called back for the missing handle.
TEST_F(HostFaults, NoResultHandleIsNeverCalledBack) {
  for (const FaultRow& row : kRows) {
    SCOPED_TRACE(row.function);
    SetUpScene();
    const FaultCall call = CallWithFault(row, HostFrame(), HandleFault::kNullResult, "");
    ExpectNoHarm(call);
    for (const std::string& callback : call.callbacks) EXPECT_EQ(std::string::npos, callback.find("(R")) << callback;
  }
}

// An empty result block without a data pointer is sized and filled as any.
TEST_F(HostFaults, EmptyResultBlockTakesTheAnswer) {
  for (const FaultRow& row : kRows) {
    SCOPED_TRACE(row.function);
    SetUpScene();
    std::string expected = row.results[kNoFault];
    if (expected == kPointerInDocument) expected = PointerInDocument();
    const FaultCall call = CallWithFault(row, HostFrame(), HandleFault::kEmptyResultBlock, "");
    ExpectNoHarm(call);
    EXPECT_EQ(Shown(expected), Shown(ResultSeen(call.call.outcome, "")));
  }
}

}  // namespace
