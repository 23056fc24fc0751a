// The host's windows whichever window is in front: another program's (the
// user reads mail while the script runs), the progress window the user
// clicked, a dialog of the plug-in's own, a window of the host's that is no
// frame, a second copy of the host, or none at all while the host is
// minimised; and a host whose MDI client has a class of its own. The window
// functions act as when the host is in front, and a dialog is owned by the
// host's frame, which it keeps disabled while it waits.
#include <windows.h>

#include "hostsim/other_program.h"
#include "hostsim/side_frames.h"
#include "hostsim/superclass_frame.h"
#include "tests/wine/function_rows.h"
#include "tests/wine/harness.h"

namespace {

enum class InFront {
  kHost,            // the host's frame, as while a script runs untouched
  kOtherProgram,    // another program's window made the foreground window
  kProgressWindow,  // the progress window, its label naming a document, clicked
  kHostPalette,     // a window of the host's that is no frame (one without an MDI client)
  kHostDialog,      // a window with controls that the host's frame owns: a palette, a dialog of its own
};

const char* Named(InFront front) {
  switch (front) {
    case InFront::kHost: return "the host in front";
    case InFront::kOtherProgram: return "another program in front";
    case InFront::kProgressWindow: return "the progress window clicked";
    case InFront::kHostPalette: return "a window of the host's without MDI client in front";
    case InFront::kHostDialog: return "a window with controls that the host's frame owns in front";
  }
  return "?";
}

const uint32_t kProgress = 23;

// What MoveFM answers for `frame`: its rectangle, "left|top|width|height".
std::string MoveFmAnswer(HWND frame) {
  RECT rect;
  GetWindowRect(frame, &rect);
  return std::to_string(rect.left) + "|" + std::to_string(rect.top) + "|" + std::to_string(rect.right - rect.left) +
         "|" + std::to_string(rect.bottom - rect.top);
}

// The host as every case starts: its frame as made and active, the
// documents "Lieferanten" and, in front, "Kunden", the pointer at a known
// place, nothing else shown.
void PutHostBack() {
  HideOtherProgram();
  HideSuperclassHost();
  CallFunction(kProgress, "DEL");
  HideSideFrames();
  CloseAllDocuments();
  ResetHostFrame();
  ActivateHostFrame();
  // Placed, since the MDI client staggers each new document further.
  SetWindowPos(OpenDocument("Lieferanten"), nullptr, 0, 0, 360, 240, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(OpenDocument("Kunden"), nullptr, 40, 30, 360, 240, SWP_NOZORDER | SWP_NOACTIVATE);
  SetCursorPos(300, 260);
  PumpMessages();
}

// Brings `front` in front as the user does; answers the window the user
// made active there, null when the host's thread is left without one.
HWND BringInFront(InFront front) {
  switch (front) {
    case InFront::kHost: return HostFrame();
    case InFront::kOtherProgram:
      ShowOtherProgram(OtherWindow::kPlain, Front::kSwitchedTo);
      EXPECT_EQ(nullptr, GetActiveWindow()) << "the other program did not come in front";
      return nullptr;
    case InFront::kProgressWindow: {
      CallFunction(kProgress, "NEWTEXT|Kunden");
      ServeBetweenCalls();
      HWND progress = ProgressWindow();
      EXPECT_NE(nullptr, progress);
      ActivateWindow(progress);
      EXPECT_EQ(progress, GetActiveWindow()) << "the progress window did not become active";
      return progress;
    }
    case InFront::kHostPalette: return ShowSideFrame(SideFrame::kNoChild);
    case InFront::kHostDialog: return ShowSideFrame(SideFrame::kOwnedWithControls);
  }
  return nullptr;
}

// A call of the script's while the scene stands: the host does not make
// its frame active first.
UserCall CallInFront(const std::string& function, const std::string& parameter,
                     const std::vector<std::string>& steps = {}) {
  UserCall call = CallWithUser(static_cast<uint32_t>(FunctionIdByName(function)), parameter, Steps(steps),
                               "(untouched)");
  for (const std::string& line : call.user.missedSteps) ADD_FAILURE() << line;
  return call;
}

// What the progress window shows, to see that a call left it alone.
std::string ProgressLook(HWND progress) {
  if (progress == nullptr) return "(none)";
  std::vector<std::string> looks = WindowLooks({progress});
  std::string all;
  for (const std::string& look : looks) all += look + "\n";
  return all;
}

class WhicheverInFront : public testing::Test {
 protected:
  void SetUp() override { PutHostBack(); }
  void TearDown() override { PutHostBack(); }
};

// Each function once with the host in front, then with each other window
// in front: the same answer, and the host's windows left exactly alike.
TEST_F(WhicheverInFront, WindowFunctionsActOnTheHostsWindows) {
  const struct {
    const char* function;
    std::string parameter;
    bool changesLooks;  // else the answer alone shows what it did
  } cases[] = {
      {"Movara-MoveWindow", "Kunden|15|25", true},
      {"Movara-SizeWindow", "Kunden|300|200", true},
      {"Movara-CenterWindow", "Lieferanten", true},
      {"Movara-CloseBox", "Kunden", false},
      {"Movara-RenameWindow", "Kunden|Kunden 2026", true},
      {"Movara-MoveFM", "10|20|640|480", true},
      {"Movara-MinimizeWindow", "FMPROAPP|0", true},
      {"Movara-MaximizeWindow", "FMPROAPP|0", true},
      {"Movara-RemoveTitleBar", "FMPROAPP|0", true},
      {"Movara-RemoveScrollBar", "Kunden|1", true},
      {"Movara-RemoveResize", "FMPROAPP|0", true},
      {"Movara-RemoveAppMenu", "|0", true},
      {"Movara-GetMousePosition", "Kunden", false},
      {"Movara-RemoveStatusbar", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + "(" + c.parameter + ")");
    PutHostBack();
    const std::vector<std::string> start = WindowLooks({HostFrame()});
    const std::string answer = CallInFront(c.function, c.parameter).outcome.result;
    const std::vector<std::string> acted = WindowLooks({HostFrame()});
    if (c.changesLooks) {
      ASSERT_NE(start, acted) << "with the host in front nothing changed";
    } else {
      ASSERT_NE("(untouched)", answer) << "with the host in front";
    }

    // A window of the host's without MDI client in front is a column of
    // the host faults' table (tests/wine/faults_test.cpp).
    for (InFront front : {InFront::kOtherProgram, InFront::kProgressWindow, InFront::kHostDialog}) {
      SCOPED_TRACE(Named(front));
      PutHostBack();
      BringInFront(front);
      HWND progress = ProgressWindow();
      const std::string progressBefore = ProgressLook(progress);
      const UserCall call = CallInFront(c.function, c.parameter);
      EXPECT_EQ(answer, call.outcome.result);
      const std::vector<std::string> looks = WindowLooks({HostFrame()});
      ASSERT_EQ(acted.size(), looks.size()) << "windows came or went";
      for (size_t i = 0; i < acted.size(); ++i) EXPECT_EQ(acted[i], looks[i]) << "window " << i;
      EXPECT_EQ(progressBefore, ProgressLook(progress)) << "the call changed the progress window";
    }
  }
}

// A dialog is owned by the host's frame, which stays disabled while the
// dialog waits, and shows where it shows with the host in front; with a
// window of the host's active that is no frame, that window owns it.
TEST_F(WhicheverInFront, DialogsBelongToTheHostsFrame) {
  const struct {
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      {"Movara-InputBox", "Name?|Anmeldung|OK|Nein|Anna", {"press 1005"}, "#1|Anna"},
      {"Movara-Form", "Anmeldung||TEXT Name=Anna|OK", {"press 1005"}, "#1|Anna"},
      // A pop-up list lies over the document it names.
      {"Movara-Listbox2", "Kunden|Rot\rBlau|10|20|150|100", {"key enter"}, "Rot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    RECT placeWithHostInFront = {};
    for (InFront front :
         {InFront::kHost, InFront::kOtherProgram, InFront::kProgressWindow, InFront::kHostPalette, InFront::kHostDialog}) {
      SCOPED_TRACE(Named(front));
      PutHostBack();
      HWND active = BringInFront(front);
      const UserCall call = CallInFront(c.function, c.parameter, c.steps);
      EXPECT_EQ(c.result, call.outcome.result);
      ASSERT_EQ(1u, call.user.dialogs.size());
      const DialogSnapshot& dialog = call.user.dialogs[0];
      const bool hostWindowInFront = front == InFront::kHostPalette || front == InFront::kHostDialog;
      HWND owner = hostWindowInFront ? active : HostFrame();
      EXPECT_EQ(owner, dialog.owner) << dialog.title;
      EXPECT_FALSE(dialog.ownerEnabled) << "the owner took input while the dialog waited";
      EXPECT_TRUE(IsWindowEnabled(HostFrame())) << "the host stayed disabled after the dialog";
      if (front == InFront::kHost) placeWithHostInFront = dialog.rect;
      if (!hostWindowInFront) {
        EXPECT_EQ(ShownRect(placeWithHostInFront), ShownRect(dialog.rect));
      }
    }
  }
}

// A second copy of the host (a runtime beside it, say) whose frame lies
// above ours, placed there or switched to: MaximizeWindow's keyword takes
// our frame, and leaves the other alone.
TEST_F(WhicheverInFront, SecondHostAboveOursKeepsItsShape) {
  for (Front front : {Front::kPlacedAbove, Front::kSwitchedTo}) {
    SCOPED_TRACE(front == Front::kPlacedAbove ? "placed above" : "switched to");
    PutHostBack();
    HWND other = ShowOtherProgram(OtherWindow::kHostFrame, front);
    ASSERT_EQ(other, GetTopWindow(nullptr)) << "the other host's frame is not above ours";
    RECT otherPlace;
    GetWindowRect(other, &otherPlace);

    EXPECT_EQ("0", CallInFront("Movara-MaximizeWindow", "FMPROAPP|0").outcome.result);
    EXPECT_TRUE(IsZoomed(HostFrame()));
    EXPECT_FALSE(IsZoomed(other));
    EXPECT_EQ("1", CallInFront("Movara-MaximizeWindow", "FMPROAPP|1").outcome.result);
    EXPECT_FALSE(IsZoomed(HostFrame()));
    RECT otherAfter;
    GetWindowRect(other, &otherAfter);
    EXPECT_EQ(ShownRect(otherPlace), ShownRect(otherAfter)) << "the other host's frame moved";
    EXPECT_FALSE(IsIconic(other));
  }
}

// The host minimised while the script runs, by the user (its minimise
// box) or by the script itself, and then made active again minimised, as
// the task bar does: a question still shows, is answered and the call
// returns, and the host stays as it was left. While the question waits
// the host is disabled, so that the user cannot start another script in
// it; afterwards it is enabled again, unless it had disabled itself. The
// user who brings the host back from the task bar meanwhile finds the
// question in front of it, active, and owned by it from then on: not
// behind a host that takes no click.
TEST_F(WhicheverInFront, QuestionShowsWhileTheHostIsMinimised) {
  const struct {
    const char* how;
    bool byScript;
    bool activeAgain;
    bool disabledByHost;
    bool restoredWhileWaiting;
  } cases[] = {
      {"by its minimise box", false, false, false, false},
      {"by the script", true, false, false, false},
      {"and active again", false, true, false, false},
      {"while the host keeps itself disabled", false, false, true, false},
      {"and restored from the task bar while the question waits", false, false, false, true},
  };
  // The input box, and the form, whose layout is made while it starts.
  const struct {
    const char* function;
    const char* parameter;
  } questions[] = {{"Movara-InputBox", "Name?|Anmeldung|OK|Nein|Anna"}, {"Movara-Form", "Anmeldung||TEXT Name=Anna|OK"}};
  for (const auto& question : questions) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(question.function) + ", " + c.how);
      PutHostBack();
      if (c.byScript) {
        EXPECT_EQ("0", CallInFront("Movara-MinimizeWindow", "FMPROAPP|0").outcome.result);
      } else {
        SendMessageA(HostFrame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
      }
      if (c.activeAgain) ActivateWindow(HostFrame());
      if (c.disabledByHost) EnableWindow(HostFrame(), FALSE);
      PumpMessages();
      ASSERT_TRUE(IsIconic(HostFrame()));

      std::vector<std::string> steps = {"press 1005"};
      if (c.restoredWhileWaiting) steps.insert(steps.begin(), {"restore", "look"});
      const UserCall call = CallInFront(question.function, question.parameter, steps);

      EXPECT_EQ("#1|Anna", call.outcome.result);
      ASSERT_EQ(c.restoredWhileWaiting ? 2u : 1u, call.user.dialogs.size());
      EXPECT_TRUE(call.user.dialogs[0].style & WS_VISIBLE);
      // Not owned by the minimised frame, which would hide it.
      EXPECT_EQ(nullptr, call.user.dialogs[0].owner);
      EXPECT_FALSE(call.user.dialogs[0].hostFrameEnabled) << "the host took input while the question waited";
      EXPECT_EQ(!c.disabledByHost, IsWindowEnabled(HostFrame()) != FALSE) << "the host's own state was not given back";
      EXPECT_EQ(!c.restoredWhileWaiting, IsIconic(HostFrame()) != FALSE) << "the host's own shape was not kept";
      if (!c.restoredWhileWaiting) continue;
      const DialogSnapshot& restored = call.user.dialogs[1];
      EXPECT_EQ(HostFrame(), restored.owner) << "the restored host does not own the question";
      EXPECT_TRUE(restored.aboveHostFrame) << "the restored host covers the question";
      EXPECT_TRUE(restored.active) << "the question is not the active window";
      EXPECT_FALSE(restored.hostFrameEnabled) << "the restored host took input while the question waited";
    }
  }

  // The progress window's box about a window it could not make (from a
  // module without its template) waits the same way.
  PutHostBack();
  SendMessageA(HostFrame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpMessages();
  const CallResult box = CallFromModule(GetModuleHandleA(nullptr), "Movara-Progress", "NEW", {"key enter"});
  ASSERT_EQ(1u, box.dialogs.size());
  EXPECT_EQ(nullptr, box.dialogs[0].owner);
  EXPECT_FALSE(box.dialogs[0].hostFrameEnabled) << "the host took input while the box waited";
  EXPECT_TRUE(IsWindowEnabled(HostFrame()));
}

// A host whose MDI client is of a class of its own, built on the system's:
// with its frame active, with another program in front and with the
// progress window clicked, the window functions act on its frame and its
// document, a dialog is owned by its frame, and a pop-up list lies over its
// document as over the stand-in's own.
TEST_F(WhicheverInFront, HostWhoseMdiClientHasAClassOfItsOwn) {
  const std::string kPopUp = "Kunden|Rot\rBlau|10|20|150|100";
  // Where the pop-up lies against the document it names, in the stand-in's
  // own frame.
  const UserCall reference = CallInFront("Movara-Listbox2", kPopUp, {"key enter"});
  ASSERT_EQ(1u, reference.user.dialogs.size());
  RECT document;
  GetWindowRect(FindWindowExA(HostMdiClient(), nullptr, nullptr, "Kunden"), &document);
  const POINT offset = {reference.user.dialogs[0].rect.left - document.left,
                        reference.user.dialogs[0].rect.top - document.top};

  for (InFront front : {InFront::kHost, InFront::kOtherProgram, InFront::kProgressWindow}) {
    SCOPED_TRACE(Named(front));
    const auto scene = [front] {
      PutHostBack();
      const SuperclassHost host = ShowSuperclassHost();
      BringInFront(front);
      return host;
    };

    SuperclassHost host = scene();
    EXPECT_EQ("(untouched)", CallInFront("Movara-MoveWindow", "Kunden|15|25").outcome.result);
    RECT place;
    GetWindowRect(host.document, &place);
    MapWindowPoints(nullptr, host.client, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(15, place.left) << "the document is at " << ShownRect(place);
    EXPECT_EQ(25, place.top) << "the document is at " << ShownRect(place);

    host = scene();
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(host.document, &pointer);
    EXPECT_EQ(std::to_string(pointer.x) + "|" + std::to_string(pointer.y) + "|0|0",
              CallInFront("Movara-GetMousePosition", "Kunden").outcome.result);

    host = scene();
    EXPECT_EQ(MoveFmAnswer(host.frame), CallInFront("Movara-MoveFM", "").outcome.result);

    host = scene();
    EXPECT_EQ("0", CallInFront("Movara-RemoveStatusbar", "").outcome.result);
    EXPECT_FALSE(IsWindowVisible(host.statusBar)) << "the status bar still shows";

    host = scene();
    const UserCall input = CallInFront("Movara-InputBox", "Name?|Anmeldung|OK|Nein|Anna", {"press 1005"});
    EXPECT_EQ("#1|Anna", input.outcome.result);
    ASSERT_EQ(1u, input.user.dialogs.size());
    EXPECT_EQ(host.frame, input.user.dialogs[0].owner);
    EXPECT_FALSE(input.user.dialogs[0].ownerEnabled) << "the frame took input while the dialog waited";
    EXPECT_TRUE(IsWindowEnabled(host.frame));

    host = scene();
    const UserCall popUp = CallInFront("Movara-Listbox2", kPopUp, {"key enter"});
    EXPECT_EQ("Rot", popUp.outcome.result);
    ASSERT_EQ(1u, popUp.user.dialogs.size());
    GetWindowRect(host.document, &document);
    EXPECT_EQ(offset.x, popUp.user.dialogs[0].rect.left - document.left) << ShownRect(popUp.user.dialogs[0].rect);
    EXPECT_EQ(offset.y, popUp.user.dialogs[0].rect.top - document.top) << ShownRect(popUp.user.dialogs[0].rect);
  }
}

// A call of the host's made while the user waits in a dialog of the
// plug-in's (the host's own loop runs inside the dialog's): made once,
// from a thread timer, when a dialog is the active window.
struct CallFromWithin {
  HWND active = nullptr;  // the dialog that was active
  std::string result;
};
CallFromWithin gWithin;

void CALLBACK CallOnceADialogIsActive(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND active = ActiveShownDialog();
  if (active == nullptr) return;
  KillTimer(nullptr, timer);
  gWithin.active = active;
  // An empty parameter only asks, so the frame stays where it is.
  gWithin.result = CallFunction(static_cast<uint32_t>(FunctionIdByName("Movara-MoveFM")), "").result;
}

// With a window of the plug-in's own active (a dialog, a pop-up list or a
// message box it shows, or the progress window), the host's frame is the
// one the window functions act on, never the plug-in's window, which has
// children as a frame has: MoveFM answers the frame's rectangle. In the
// stand-in's own frame and in one whose MDI client has a class of its own.
TEST_F(WhicheverInFront, WindowsOfThePluginsOwnAreNeverTakenForTheFrame) {
  struct Row {
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;  // the user looks a while, then answers
  };
  std::vector<Row> dialogs = {
      {"Movara-InputBox", "Name?|Anmeldung|OK|Nein|Anna", {"look", "look", "look", "press 1005"}},
      {"Movara-Listbox2", "Kunden|Rot\rBlau|10|20|150|100", {"look", "look", "look", "key enter"}},
      {"Movara-MessageBox", "Fertig.|Movara|0", {"look", "look", "look", "key enter"}},
  };
  // Windows' own dialogs, made with Windows' module: the suite's copy
  // named movara-e2e-xp.exe meets those of XP, the suite those of later
  // Windows (scripts/test.sh).
  if (kShellDialogsShown) {
    for (const char* parameter : {"OPEN||C:\\windows", "SAVE||C:\\windows", "FOLDER||C:\\windows"}) {
      dialogs.push_back({"Movara-FileDialog", parameter, {"look", "look", "look", "key esc"}});
    }
  }
  for (bool superclass : {false, true}) {
    SCOPED_TRACE(superclass ? "a host whose MDI client has a class of its own" : "the stand-in's own frame");
    const auto host = [superclass] {
      PutHostBack();
      return superclass ? ShowSuperclassHost().frame : HostFrame();
    };
    for (const auto& c : dialogs) {
      SCOPED_TRACE(c.function + std::string(" ") + c.parameter);
      HWND frame = host();
      gWithin = CallFromWithin();
      const UINT_PTR timer = SetTimer(nullptr, 0, 10, CallOnceADialogIsActive);
      CallInFront(c.function, c.parameter, c.steps);
      KillTimer(nullptr, timer);
      ASSERT_NE(nullptr, gWithin.active) << "no call was made while the dialog was active";
      EXPECT_EQ(MoveFmAnswer(frame), gWithin.result);
    }
    SCOPED_TRACE("the progress window clicked");
    HWND frame = host();
    BringInFront(InFront::kProgressWindow);
    EXPECT_EQ(MoveFmAnswer(frame), CallInFront("Movara-MoveFM", "").outcome.result);
  }
}

// With the host minimised, Windows' own dialog shows without an owner and
// is the active window, with children as a frame has: only known as the
// plug-in's is it never taken for the host's frame.
TEST_F(WhicheverInFront, WindowsOwnDialogsShownAloneAreNeverTakenForTheFrame) {
  if (!kShellDialogsShown) return;
  for (const char* parameter : {"OPEN||C:\\windows", "SAVE||C:\\windows", "FOLDER||C:\\windows"}) {
    SCOPED_TRACE(parameter);
    PutHostBack();
    HWND frame = HostFrame();
    ShowWindow(frame, SW_MINIMIZE);
    gWithin = CallFromWithin();
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, CallOnceADialogIsActive);
    const UserCall call = CallInFront("Movara-FileDialog", parameter, {"look", "look", "look", "key esc"});
    KillTimer(nullptr, timer);
    EXPECT_EQ("#0", call.outcome.result);
    ASSERT_NE(nullptr, gWithin.active) << "no call was made while the dialog was active";
    EXPECT_EQ(MoveFmAnswer(frame), gWithin.result);
    ShowWindow(frame, SW_RESTORE);
  }
}

}  // namespace
