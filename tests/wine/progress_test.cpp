// The progress window across calls, read back from the window and its bar
// themselves, as the host's message loop serves it between the calls.
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/harness.h"
#include "tests/wine/templates.h"

namespace {

const DialogTemplate kProgressTemplate = {
    "Movara-Progress",
    WS_POPUP | DS_CENTER | DS_MODALFRAME | DS_SETFONT | DS_SYSMODAL,
    186,
    62,
    {{1015, "msctls_progress32", kChild, 7, 37, 172, 18}, {23100, "Static", kChild | WS_GROUP | SS_LEFT, 7, 7, 172, 29}},
    "NEW"};

// Carries out one command as the host would; no command but "STOPPED"
// answers anything, so the result handle must come back as the host filled
// it.
void Progress(const std::string& command) {
  const CallResult call = Call("Movara-Progress", command, {}, "before");
  EXPECT_FALSE(call.outcome.touched) << command << " wrote a result";
  EXPECT_EQ("before", call.result()) << command;
}

// What "STOPPED" answers.
std::string Stopped() {
  const CallResult call = Call("Movara-Progress", "STOPPED", {}, "before");
  EXPECT_TRUE(call.outcome.touched) << "STOPPED wrote no result";
  return call.result();
}

// The stop button's id: Windows' own for Cancel.
constexpr int kStopButton = IDCANCEL;

void ClickStopButton() {
  std::string problem;
  EXPECT_TRUE(ClickProgressStopButton(&problem)) << problem;
}

struct BarState {
  int lower = 0, upper = 0, position = 0;
  std::string label;
};

BarState ReadBar(HWND window) {
  BarState state;
  HWND bar = GetDlgItem(window, 1015);
  PBRANGE range = {};
  SendMessageA(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  state.lower = range.iLow;
  state.upper = range.iHigh;
  state.position = static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0));
  char label[400] = "";
  GetDlgItemTextA(window, 23100, label, sizeof label);
  state.label = label;
  return state;
}

// "NEW" opens a window as if there had never been one: the bar's own
// range, at its start, and no label.
void ExpectNewOpensAFreshWindow() {
  Progress("NEW");
  HWND window = ProgressWindow();
  ASSERT_NE(nullptr, window);
  const BarState state = ReadBar(window);
  EXPECT_EQ(0, state.lower);
  EXPECT_EQ(100, state.upper);
  EXPECT_EQ(0, state.position);
  EXPECT_EQ("", state.label);
}

// Every test starts and ends without a progress window.
class ProgressWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Progress("DEL");
    ASSERT_EQ(nullptr, ProgressWindow());
  }
  void TearDown() override { Progress("DEL"); }
};

// With a fourth part the window is the template with a button under the
// bar, of the size of the dialogs' buttons and flush with the bar's
// right end, grown by the button and the margin that the template leaves
// under the bar; the rest stays as the template has it.
void ExpectTemplateWithStopButton(const DialogSnapshot& plain, const DialogSnapshot& dialog, const std::string& caption) {
  ASSERT_EQ(plain.controls.size() + 1, dialog.controls.size());
  for (size_t i = 0; i < plain.controls.size(); ++i) {
    EXPECT_EQ(plain.controls[i].id, dialog.controls[i].id);
    EXPECT_EQ(ShownRect(plain.controls[i].rect), ShownRect(dialog.controls[i].rect)) << plain.controls[i].id;
  }
  const ControlSnapshot& button = dialog.controls.back();
  EXPECT_EQ(kStopButton, button.id);
  EXPECT_EQ(0, _stricmp("Button", button.className.c_str())) << button.className;
  EXPECT_EQ(Hex(kChild | WS_TABSTOP | BS_PUSHBUTTON), Hex(button.style & ~WS_CLIPSIBLINGS));
  EXPECT_EQ(caption, button.text) << Shown(button.text);
  EXPECT_EQ(SendMessageA(dialog.window, WM_GETFONT, 0, 0), SendMessageA(GetDlgItem(dialog.window, kStopButton), WM_GETFONT, 0, 0))
      << "the button's font is not the dialog's";
  const RECT bar = plain.Control(1015)->rect;
  const LONG margin = plain.client.bottom - bar.bottom;
  EXPECT_EQ(MulDiv(50, dialog.baseUnits.right, 4), button.rect.right - button.rect.left);
  EXPECT_EQ(MulDiv(14, dialog.baseUnits.bottom, 8), button.rect.bottom - button.rect.top);
  EXPECT_EQ(bar.right, button.rect.right);
  EXPECT_EQ(bar.bottom + margin, button.rect.top);
  EXPECT_EQ(ShownRect({0, 0, plain.client.right, button.rect.bottom + margin}), ShownRect(dialog.client));
}

TEST_F(ProgressWindowTest, NewShowsTheTemplateCentredOnTopWithoutParent) {
  const struct {
    const char* command;
    std::string caption;  // of the stop button, as shown; none when empty
  } cases[] = {
      {"NEW", ""},
      {"NEW|0|50|", ""},
      {"NEW|0|50|Abbrechen", "Abbrechen"},
      {"NEWTEXT|Import|0|Gr\x9F\xA7" "er Halt", "Gr\xFC\xDF" "er Halt"},  // converted from Mac Roman
  };
  DialogSnapshot plain;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Progress(c.command);
    HWND window = ProgressWindow();
    ASSERT_NE(nullptr, window);
    const DialogSnapshot dialog = SnapshotDialog(window);
    if (c.caption.empty()) {
      ExpectTemplate(kProgressTemplate, dialog);
      plain = dialog;
    } else {
      ExpectTemplateWithStopButton(plain, dialog, c.caption);
    }
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) << Hex(GetWindowLongA(window, GWL_EXSTYLE));
    EXPECT_EQ(nullptr, GetParent(window));
    EXPECT_EQ(nullptr, GetWindow(window, GW_OWNER));
    // The host's window stays active: the script's next window functions
    // still find it.
    EXPECT_EQ(HostFrame(), GetActiveWindow());
    RECT rect, work;
    GetWindowRect(window, &rect);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((work.left + work.right) / 2, (rect.left + rect.right) / 2, 1);
    EXPECT_NEAR((work.top + work.bottom) / 2, (rect.top + rect.bottom) / 2, 1);
    Progress("DEL");
  }
}

TEST_F(ProgressWindowTest, CommandsReadBackFromTheBar) {
  const std::string label300(300, 'l');
  const struct {
    std::vector<std::string> commands;  // after none: the first makes the window
    int lower, upper, position;
    int step;  // seen by one more "STEP"
    std::string label;
  } cases[] = {
      // The control's own range and step, unless NEW gets its bounds in order.
      {{"NEW"}, 0, 100, 0, 10, ""},
      {{"NEW|0|50"}, 0, 50, 0, 10, ""},
      {{"NEW|50|10"}, 0, 100, 0, 10, ""},
      {{"NEW||50"}, 0, 50, 0, 10, ""},
      {{"NEW", "SETRANGE|0|200"}, 0, 200, 0, 10, ""},
      {{"NEW", "SETRANGE|200|0"}, 0, 200, 0, 10, ""},
      {{"NEW", "SETRANGE|20|5"}, 5, 20, 5, 10, ""},
      {{"NEW", "SETRANGE|0|70000"}, 0, 4464, 0, 10, ""},  // 16 bits each
      {{"NEW", "SETPOS|30"}, 0, 100, 30, 10, ""},
      {{"NEW", "setpos|30"}, 0, 100, 30, 10, ""},
      {{"NEW", "SetPos|30"}, 0, 100, 30, 10, ""},
      {{"new|0|50", "sEtRaNgE|0|80"}, 0, 80, 0, 10, ""},
      // SETSTEP sets the step without stepping; A steps cover the range.
      {{"NEW", "SETSTEP|4"}, 0, 100, 0, 25, ""},
      {{"NEW", "SETSTEP|10"}, 0, 100, 0, 10, ""},
      {{"NEW", "SETRANGE|0|105", "SETSTEP|10"}, 0, 105, 0, 10, ""},
      {{"NEW", "SETRANGE|0|105", "SETSTEP|20"}, 0, 105, 0, 5, ""},
      {{"NEW", "SETSTEP|4", "SETSTEP|0"}, 0, 100, 0, 25, ""},  // A = 0 leaves the step
      {{"NEW", "SETSTEP|4", "SETSTEP|viele"}, 0, 100, 0, 25, ""},
      {{"NEW", "STEP", "step"}, 0, 100, 20, 10, ""},
      // TEXT shows its field as it stands, converted from Mac Roman.
      {{"NEW", "TEXT|50 %s von %d"}, 0, 100, 0, 10, "50 %s von %d"},
      {{"NEW", "TEXT|Gr\x9F\xA7" "e"}, 0, 100, 0, 10, "Gr\xFC\xDF" "e"},
      {{"NEW", "TEXT|" + label300}, 0, 100, 0, 10, std::string(250, 'l')},
      {{"NEW", "TEXT|erst", "Text|"}, 0, 100, 0, 10, ""},
      // Several keywords in one command, carried out in the fixed order.
      {{"NEWTEXT|Hallo"}, 0, 100, 0, 10, "Hallo"},
      {{"TEXTNEW|Hallo"}, 0, 100, 0, 10, "Hallo"},
      {{"NEW", "SETPOSTEXT|40"}, 0, 100, 40, 10, "40"},
      {{"NEW", "STEPSETPOS|40"}, 0, 100, 40, 10, ""},  // SETPOS after the STEP
      // NEW while a window is up, and unknown commands, change nothing.
      {{"NEW|0|50", "SETPOS|20", "NEW|0|200"}, 0, 50, 20, 10, ""},
      {{"NEW", "SETPOS|30", "FORWARD|70", ""}, 0, 100, 30, 10, ""},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& command : c.commands) trace += Shown(command) + " ";
    SCOPED_TRACE(trace);
    for (const std::string& command : c.commands) Progress(command);
    HWND window = ProgressWindow();
    ASSERT_NE(nullptr, window);
    const BarState state = ReadBar(window);
    EXPECT_EQ(c.lower, state.lower);
    EXPECT_EQ(c.upper, state.upper);
    EXPECT_EQ(c.position, state.position);
    EXPECT_EQ(c.label, state.label) << Shown(state.label);
    Progress("STEP");
    EXPECT_EQ(c.step, ReadBar(window).position - state.position) << "step";
    Progress("DEL");
    EXPECT_EQ(nullptr, ProgressWindow());
  }
}

TEST_F(ProgressWindowTest, TenStepsFillTheBar) {
  for (const char* range : {"SETRANGE|0|100", "SETRANGE|0|105"}) {
    Progress("NEW");
    Progress(range);
    Progress("SETSTEP|10");
    for (int i = 0; i < 10; ++i) Progress("STEP");
    HWND window = ProgressWindow();
    ASSERT_NE(nullptr, window);
    const BarState state = ReadBar(window);
    EXPECT_EQ(100, state.position) << range;
    Progress("DEL");
  }
}

TEST_F(ProgressWindowTest, EqualBoundsMakeAnEmptyRange) {
  Progress("NEW");
  Progress("SETRANGE|5|5");
  HWND window = ProgressWindow();
  ASSERT_NE(nullptr, window);
  const BarState state = ReadBar(window);
  EXPECT_EQ(5, state.lower);
  EXPECT_EQ(5, state.upper);
  Progress("SETSTEP|10");  // a step of 0 over an empty range
  Progress("STEP");
  EXPECT_EQ(5, ReadBar(window).position);
}

TEST_F(ProgressWindowTest, WithoutWindowNothingHappens) {
  for (const char* command : {"STEP", "SETSTEP|5", "SETPOS|3", "SETRANGE|1|2", "TEXT|x", "DEL", "DEL"}) {
    Progress(command);
    EXPECT_EQ(nullptr, ProgressWindow()) << command;
  }
}

TEST_F(ProgressWindowTest, DelClosesAndNewStartsAfresh) {
  Progress("NEW|0|50");
  Progress("SETPOS|20");
  Progress("TEXT|alt");
  HWND first = ProgressWindow();
  ASSERT_NE(nullptr, first);
  Progress("DEL");
  EXPECT_FALSE(IsWindow(first));
  Progress("DEL");  // nothing left to close
  EXPECT_EQ(nullptr, ProgressWindow());
  ExpectNewOpensAFreshWindow();
  // Both keywords in one command: the window is made, then closed.
  Progress("DEL");
  Progress("DELNEW");
  EXPECT_EQ(nullptr, ProgressWindow());
}

TEST_F(ProgressWindowTest, ShutdownClosesTheWindow) {
  Progress("NEWTEXT|bis zum Ende");
  HWND window = ProgressWindow();
  ASSERT_NE(nullptr, window);
  CallKind(kCallShutdown);
  PumpMessages();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(nullptr, ProgressWindow());
  // Nothing is left that would keep the next NEW from making a window.
  Progress("NEW");
  EXPECT_NE(nullptr, ProgressWindow());
}

TEST_F(ProgressWindowTest, WindowThatCannotBeMadeIsReported) {
  // Another module has no template 1125: the window cannot be made.
  const CallResult call = CallFromModule(GetModuleHandleA(nullptr), "Movara-Progress", "NEW", {"key enter"}, "before");
  const std::vector<DialogSnapshot>& boxes = call.dialogs;
  EXPECT_EQ("before", call.result());
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Movara", boxes[0].title);
  EXPECT_EQ("Error creating Dialog", ControlTextOfClass(boxes[0], "Static"));
  EXPECT_EQ(HostFrame(), boxes[0].owner);
  EXPECT_EQ(nullptr, ProgressWindow());
  // Nothing is left of the failed NEW: the script's next NEW shows the window.
  Progress("SETPOS|5");
  ExpectNewOpensAFreshWindow();
  EXPECT_TRUE(IsWindowVisible(ProgressWindow()));
}


TEST_F(ProgressWindowTest, StaysOpenWhileAPasswordBoxIsAnswered) {
  Progress("NEWTEXT|Anmeldung l\x8Auft");
  HWND window = ProgressWindow();
  ASSERT_NE(nullptr, window);
  const CallResult call = Call("Movara-PasswBox", "P|T|OK|Nein", {"type 22011=geheim", "press 1005"});
  EXPECT_EQ("#1|geheim", call.result());
  ASSERT_EQ(1u, call.dialogs.size());
  EXPECT_NE(window, call.dialogs[0].window) << "the user answered the progress window";
  EXPECT_EQ(HostFrame(), call.dialogs[0].owner);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ("Anmeldung l\xE4uft", ReadBar(window).label);
}

// A key pressed and let go on the window that has the keyboard, as the
// keyboard posts it; `alt` held down with it.
void PostKeyPress(UINT key, bool alt) {
  HWND focus = GetFocus();
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM context = alt ? static_cast<LPARAM>(KF_ALTDOWN) << 16 : 0;
  PostMessageA(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | scan | context);
  PostMessageA(focus, alt ? WM_SYSKEYUP : WM_KEYUP, key, 1 | scan | context | 0xC0000000);
}

// The key served by the host's loop, as between two calls of a script.
void PressKey(UINT key, bool alt = false) {
  PostKeyPress(key, alt);
  ServeBetweenCalls();
}

// The key served by a host whose loop runs the dialog manager for
// `dialog`, which turns Esc into IDCANCEL before the window sees the key.
void PressKeyUnderDialogManager(HWND dialog, UINT key) {
  PostKeyPress(key, false);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (IsWindow(dialog) && IsDialogMessageA(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The unloading cases run in the 64-bit suite only: the fault they look
// for, a window whose procedure went with the DLL, ended the process under
// the i386 emulator even after the window was found and stripped (seen
// with the plug-in that closed the window from DllMain), so there a
// failure would take the 32-bit suite with it.
#ifdef _WIN64
int gDestroyedWhileFreed = 0;

LRESULT CALLBACK CountDestroyed(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) ++gDestroyedWhileFreed;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

DWORD WINAPI FreePluginCopy(LPVOID module) {
  FreeLibrary(static_cast<HMODULE>(module));
  return 0;
}

// Whether the code of a dialog's procedure is still in the process.
bool ProcedureLoaded(HWND window) {
  HMODULE module = nullptr;
  const LONG_PTR procedure = GetWindowLongPtrA(window, DWLP_DLGPROC);
  return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(procedure), &module) != 0;
}

// The host frees the plug-in without its Shutdown call (it drops the
// plug-in, or its own end runs short) while a progress window is open, on
// the window's thread or on another. A copy of the plug-in loaded beside
// the suite's is freed here, a new copy for each case. Nothing of the
// window may happen under the loader lock (a window destroyed while the
// DLL is freed is counted), and the window may not be left with its
// procedure gone: that is looked for before any message is served, and a
// window found so is stripped of its procedure before it is destroyed, so
// that the fault fails this test and not the suite. The window then stays
// the user's, served by the host's loop, until the user closes it.
TEST_F(ProgressWindowTest, FreedWithTheWindowOpenItsCodeStaysForTheWindow) {
  const uint32_t progress = static_cast<uint32_t>(FunctionIdByName("Movara-Progress"));
  const std::string suiteCopy = DefaultPluginPath();
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  const struct {
    const char* where;
    bool otherThread;
  } cases[] = {{"on the window's thread", false}, {"on another thread", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const std::string path = std::string(folder) + "Movara-freed-" + std::to_string(c.otherThread) +
                             suiteCopy.substr(suiteCopy.rfind('.'));
    ASSERT_TRUE(CopyFileA(suiteCopy.c_str(), path.c_str(), FALSE)) << path;
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(nullptr, module) << path;
    const HMODULE suite = UsePlugin(module);
    SwitchPluginOnQuietly();
    CallFunction(progress, "NEWTEXT|Import l\x8Auft");
    UsePlugin(suite);
    HWND window = ProgressWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(std::vector<HWND>{window}, WindowsOfModule(module));

    gDestroyedWhileFreed = 0;
    HHOOK hook = SetWindowsHookExA(WH_CBT, CountDestroyed, nullptr, GetCurrentThreadId());
    if (c.otherThread) {
      // Messages sent to this thread meanwhile are answered (Wine's
      // DestroyWindow of another thread's window is one), posted ones wait:
      // the window must not be served before it is checked below.
      HANDLE thread = CreateThread(nullptr, 0, FreePluginCopy, module, 0, nullptr);
      if (thread == nullptr) UnhookWindowsHookEx(hook);
      ASSERT_NE(nullptr, thread);
      DWORD waited;
      while ((waited = MsgWaitForMultipleObjects(1, &thread, FALSE, 30000, QS_SENDMESSAGE)) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      }
      EXPECT_EQ(WAIT_OBJECT_0, waited) << "the freeing thread did not end";
      CloseHandle(thread);
    } else {
      FreeLibrary(module);
    }
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(0, gDestroyedWhileFreed) << "window(s) destroyed while the DLL was freed, under the loader lock";
    int procedureGone = 0;
    for (HWND left : WindowsOfModule(module)) {
      if (ProcedureLoaded(left)) continue;
      ++procedureGone;
      SetWindowLongPtrA(left, DWLP_DLGPROC, 0);
      DestroyWindow(left);
    }
    EXPECT_EQ(0, procedureGone) << "window(s) left whose procedure went with the DLL";

    // The host goes on: its loop serves the window, and the user closes it.
    ServeBetweenCalls();
    if (IsWindow(window)) {
      ActivateWindow(window);
      PressKey(VK_ESCAPE);
    }
    EXPECT_FALSE(IsWindow(window));
    ActivateHostFrame();
    DeleteFileA(path.c_str());  // where Windows lets go of a file still mapped
  }
  // The suite's own plug-in still works.
  ExpectNewOpensAFreshWindow();
}
#endif

// The host played as one whose loop serves nothing between calls, for as
// long as it lives.
struct HostServingNothing {
  HostServingNothing() { ServeQueueBetweenCalls(false); }
  ~HostServingNothing() { ServeQueueBetweenCalls(true); }
};

// The user who clicks the progress window and closes it (Alt+F4) or
// presses Esc in it, or clicks its stop button, takes it away as "DEL"
// would: the script's commands then find no window, "STOPPED" tells the
// script, and its next "NEW" opens a fresh one, which nobody has stopped.
// So also in a host that serves no messages between a script's calls: the
// next call of the function takes the user's stop.
TEST_F(ProgressWindowTest, StoppedByTheUserItGoesAsDelTakesIt) {
  // kKeyAfterSlip: the user pressed the stop button, slid off it and let go,
  // which leaves the keyboard with the button; then the key.
  enum class Stop { kKey, kKeyUnderDialogManager, kButton, kKeyAfterSlip };
  const struct {
    const char* how;
    const char* command;
    Stop stop;
    UINT key;
    bool alt;
  } cases[] = {
      {"Alt+F4", "NEW|0|50", Stop::kKey, VK_F4, true},
      {"Esc", "NEW|0|50", Stop::kKey, VK_ESCAPE, false},
      {"Esc under the dialog manager", "NEW|0|50", Stop::kKeyUnderDialogManager, VK_ESCAPE, false},
      {"the stop button", "NEW|0|50|Abbrechen", Stop::kButton, 0, false},
      // The button takes no keys from the window.
      {"Alt+F4 with a stop button", "NEW|0|50|Abbrechen", Stop::kKey, VK_F4, true},
      {"Esc with a stop button", "NEW|0|50|Abbrechen", Stop::kKey, VK_ESCAPE, false},
      {"Esc under the dialog manager with a stop button", "NEW|0|50|Abbrechen", Stop::kKeyUnderDialogManager,
       VK_ESCAPE, false},
      {"Esc after a press that slid off the stop button", "NEW|0|50|Abbrechen", Stop::kKeyAfterSlip, VK_ESCAPE, false},
      {"Alt+F4 after a press that slid off the stop button", "NEW|0|50|Abbrechen", Stop::kKeyAfterSlip, VK_F4, true},
  };
  for (const auto& c : cases) {
    for (const bool serving : {true, false}) {
      // A host that serves nothing runs no dialog manager either.
      if (!serving && c.stop == Stop::kKeyUnderDialogManager) continue;
      std::optional<HostServingNothing> host;
      if (!serving) host.emplace();
      SCOPED_TRACE(std::string(c.how) + (serving ? "" : ", the host serving nothing between calls"));
      Progress(c.command);
      Progress("SETPOS|20");
      HWND window = ProgressWindow();
      ASSERT_NE(nullptr, window);
      EXPECT_EQ("0", Stopped()) << "while open";
      if (c.stop == Stop::kButton) {
        ClickStopButton();
      } else {
        ActivateWindow(window);
        ASSERT_EQ(window, GetActiveWindow());
        ASSERT_TRUE(GetFocus() == window || IsChild(window, GetFocus())) << "the keyboard is not in the window";
        if (c.stop == Stop::kKeyAfterSlip) {
          std::string problem;
          ASSERT_TRUE(ClickProgressStopButton(&problem, "slip 2")) << problem;
          if (!serving) Progress("SETPOS|25");  // the script's next call serves the press
          ASSERT_TRUE(IsWindow(window)) << "a press that slid off the button stopped the window";
          ASSERT_EQ(GetDlgItem(window, kStopButton), GetFocus()) << "the button did not keep the keyboard";
        }
        if (c.stop == Stop::kKeyUnderDialogManager) {
          PressKeyUnderDialogManager(window, c.key);
        } else {
          PressKey(c.key, c.alt);
        }
      }
      if (serving) {
        EXPECT_FALSE(IsWindow(window)) << "the host's loop did not take the stop";
      }
      EXPECT_EQ("1", Stopped());
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(nullptr, ProgressWindow());
      Progress("SETPOS|30");
      EXPECT_EQ(nullptr, ProgressWindow());
      // The script's DEL after its loop finds nothing to close, and the
      // answer stays for the script to ask again.
      Progress("DEL");
      EXPECT_EQ("1", Stopped()) << "after the script's DEL";
      ExpectNewOpensAFreshWindow();
      EXPECT_EQ("0", Stopped()) << "after a new NEW";
      Progress("DEL");
    }
  }
}

// Only the user's stop makes "STOPPED" answer 1: not the script's own
// DEL, not the host's Shutdown; "NEWSTOPPED" answers for the new window.
TEST_F(ProgressWindowTest, StoppedAnswersOnlyForTheUsersStop) {
  const struct {
    std::vector<std::string> commands;  // "(stop)": the user clicks the stop button
    std::string answer;
  } cases[] = {
      {{"NEW|0|50|Abbrechen"}, "0"},
      {{"NEW|0|50|Abbrechen", "DEL"}, "0"},
      {{"NEW", "DEL", "DEL"}, "0"},
      {{"NEW|0|50|Abbrechen", "(shutdown)"}, "0"},
      {{"NEW|0|50|Abbrechen", "(stop)", "NEW"}, "0"},
      {{"NEW|0|50|Abbrechen", "(stop)", "NEW|0|50|Abbrechen", "DEL"}, "0"},
      {{"NEW|0|50|Abbrechen", "(stop)", "STEP", "TEXT|weiter", "SETPOS|3"}, "1"},
      {{"NEW|0|50|Abbrechen", "(stop)", "DELSTOPPED"}, "1"},
      {{"NEW|0|50|Abbrechen", "(stop)", "NEWSTOPPED"}, "0"},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& command : c.commands) trace += Shown(command) + " ";
    SCOPED_TRACE(trace);
    for (const std::string& command : c.commands) {
      if (command == "(stop)") {
        ClickStopButton();
        ASSERT_EQ(nullptr, ProgressWindow()) << "the click did not stop it";
      } else if (command == "(shutdown)") {
        CallKind(kCallShutdown);
        PumpMessages();
      } else if (command.find("STOPPED") != std::string::npos) {
        // The command that asks along with other keywords answers after them.
        EXPECT_EQ(c.answer, Call("Movara-Progress", command, {}, "before").result()) << command;
      } else {
        Progress(command);
      }
    }
    EXPECT_EQ(c.answer, Stopped());
    Progress("DEL");
  }
}

// "NEW" leaves the host's window active with the keyboard, as a script's
// next steps expect: nothing makes the host active again between two calls
// of a script. Shown as the active window, the progress window would own
// the script's next dialog, leaving the host's window enabled behind it,
// and would take the user's typing, an Esc meant for the host included.
TEST_F(ProgressWindowTest, NewLeavesTheHostActiveWithTheKeyboard) {
  ActivateHostFrame();
  CallFunction(static_cast<uint32_t>(FunctionIdByName("Movara-Progress")), "NEWTEXT|l\x8Auft");
  ServeBetweenCalls();
  HWND window = ProgressWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(HostFrame(), GetActiveWindow());
  HWND focus = GetFocus();
  EXPECT_TRUE(focus == HostFrame() || IsChild(HostFrame(), focus)) << "the keyboard left the host";
  const UserCall call = CallWithUser(static_cast<uint32_t>(FunctionIdByName("Movara-InputBox")),
                                     "Name?|Anmeldung|OK|Nein|Anna", Steps({"press 1005"}));
  EXPECT_EQ("#1|Anna", call.outcome.result);
  ASSERT_EQ(1u, call.user.dialogs.size());
  EXPECT_EQ(HostFrame(), call.user.dialogs[0].owner) << "the dialog's owner is not the host's window";
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindowVisible(window)) << "an Esc typed in the host closed the progress window";
}

BOOL CALLBACK CountChildren(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(window, CountChildren, count);
  return TRUE;
}

// The windows of this thread, children included.
int WindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(ProgressWindowTest, ManyCyclesLeaveNothingBehind) {
  const uint32_t id = static_cast<uint32_t>(FunctionIdByName("Movara-Progress"));
  // One cycle first, so that what is made once for good (the classes, the
  // dialog font) is made before counting.
  CallFunction(id, "NEWTEXT|eins");
  CallFunction(id, "DEL");
  ServeBetweenCalls();
  const int windows = WindowCount();
  // A few cycles: the window count is exact, and what a cycle leaves in
  // memory the leak suite counts exactly (Leaks.*). The window is the one
  // USER object a cycle makes; it draws with no GDI object of its own (the
  // plug-in imports nothing from GDI).
  for (int i = 0; i < 20; ++i) {
    CallFunction(id, "NEWTEXT|0|100");
    CallFunction(id, "SETPOS|50");
    ServeBetweenCalls();  // painted, as between a script's calls
    CallFunction(id, "DEL");
  }
  ServeBetweenCalls();
  EXPECT_EQ(nullptr, ProgressWindow());
  EXPECT_EQ(windows, WindowCount());
}

}  // namespace
