/*
 * Wraps the simulated host's call and user machinery for the end-to-end tests: textual user steps
 * are parsed, a plug-in function is called with a chosen window active, and its outcome, dialogs
 * and host callback log are gathered into one CallResult. Steps the user could not carry out
 * become gtest failures rather than stopping the test. Every call of a user flow is bracketed:
 * StartUser arms the user and FinishUser or FinishUserChecked disarms it. The other helpers
 * inspect this thread's windows, find and click the progress window, and run a child process with
 * a time limit.
 */
#include "tests/wine/harness.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

// A text that fails to parse fails the test but is still pushed, so the list keeps one entry per
// text in the same order.
std::vector<UserStep> Steps(const std::vector<std::string>& steps) {
  std::vector<UserStep> parsed;
  for (const std::string& text : steps) {
    UserStep step;
    std::string error;
    if (!ParseUserStep(text, &step, &error)) ADD_FAILURE() << error;
    parsed.push_back(step);
  }
  return parsed;
}

namespace {

// Each missed step is its own failure, so the test goes on and reports every one of them.
void FailForMissedSteps(const std::vector<std::string>& missedSteps) {
  for (const std::string& line : missedSteps) ADD_FAILURE() << line;
}

}  // namespace

std::vector<DialogSnapshot> FinishUserChecked() {
  UserRecord record = FinishUser();
  FailForMissedSteps(record.missedSteps);
  return std::move(record.dialogs);
}

CallResult Call(const std::string& name, const std::string& parameter, const std::vector<std::string>& steps,
                const std::string& initialResult) {
  return CallWithActiveWindow(HostFrame(), name, parameter, steps, initialResult);
}

CallResult CallWithActiveWindow(HWND active, const std::string& name, const std::string& parameter,
                                const std::vector<std::string>& steps, const std::string& initialResult) {
  CallResult call;
  // A negative id means the plug-in names no such function; the empty CallResult is returned
  // without calling anything.
  const int id = FunctionIdByName(name);
  if (id < 0) {
    ADD_FAILURE() << "the plug-in names no function " << name;
    return call;
  }
  // Activation comes before the call, so `active` is already the active window when the function
  // starts.
  ActivateWindow(active);
  UserCall withUser = CallWithUser(static_cast<uint32_t>(id), parameter, Steps(steps), initialResult);
  call.callbacks = HostCallLog();
  call.outcome = std::move(withUser.outcome);
  call.dialogs = std::move(withUser.user.dialogs);
  FailForMissedSteps(withUser.user.missedSteps);
  return call;
}

CallResult CallFromModule(HINSTANCE instance, const std::string& name, const std::string& parameter,
                          const std::vector<std::string>& steps, const std::string& initialResult) {
  // The previous instance is put back afterwards, so later calls name the plug-in's own module
  // again. Call reports failures instead of throwing, which means the restore is always reached.
  const HINSTANCE before = OverrideCallInstance(instance);
  CallResult call = Call(name, parameter, steps, initialResult);
  OverrideCallInstance(before);
  return call;
}

// The user is armed with no steps at all, so any box Init shows is left unanswered. That box lands
// in the returned list and fails the emptiness check.
void SwitchPluginOnQuietly() {
  StartUser({});
  EXPECT_TRUE(SwitchPluginOn()) << "Init refused FileMaker Pro " << PlayedHostNow().name;
  EXPECT_TRUE(FinishUserChecked().empty()) << "Init showed a box";
}

std::vector<DialogSnapshot> AnswerPluginsTab(const std::vector<std::string>& steps) {
  ActivateHostFrame();
  StartUser(Steps(steps));
  ShowPluginsTab();
  return FinishUserChecked();
}

std::vector<DialogSnapshot> ConfigureFromPluginsTab() {
  // Three steps in order: Configure opens the plug-in's box, Enter closes it, and OK closes the
  // tab.
  return AnswerPluginsTab({"press " + std::to_string(kConfigureId), "key enter", "press " + std::to_string(IDOK)});
}

namespace {

// `context` holds the module to match and the list that collects the matching windows. TRUE keeps
// the enumeration going through every window of the thread.
BOOL CALLBACK AddWindowOfModule(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<std::pair<HMODULE, std::vector<HWND>>*>(context);
  if (reinterpret_cast<HMODULE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) == found->first) {
    found->second.push_back(window);
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOfModule(HMODULE module) {
  std::pair<HMODULE, std::vector<HWND>> found(module, {});
  EnumThreadWindows(GetCurrentThreadId(), AddWindowOfModule, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

// For lineLength 16, a CR goes before 0x90, 0xA0 and so on up to 0xF0, giving 128 bytes plus 7
// CRs. A length of 0 gives no CRs, and the byte > 0x80 test keeps a CR from opening the string.
std::string HighBytes(size_t lineLength) {
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (byte > 0x80 && lineLength > 0 && (byte - 0x80) % lineLength == 0) bytes += '\r';
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::string ControlText(const DialogSnapshot& dialog, int id) {
  const ControlSnapshot* control = dialog.Control(id);
  return control != nullptr ? control->text : "(no control " + std::to_string(id) + ")";
}

std::string ControlTextOfClass(const DialogSnapshot& dialog, const char* className) {
  for (const ControlSnapshot& control : dialog.controls) {
    if (_stricmp(control.className.c_str(), className) == 0 && !control.text.empty()) return control.text;
  }
  return std::string();
}

// atoi gives 0 for text that is not a number, so "abc", "0" and "-5" all yield `fallback`, while
// "2000" yields 2000.
int CountSetting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : fallback;
}

std::string ShownRect(const RECT& rect) {
  char text[96];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", static_cast<long>(rect.left), static_cast<long>(rect.top),
                static_cast<long>(rect.right), static_cast<long>(rect.bottom));
  return text;
}

namespace {

// Describes one window in one line: title, class, style, screen rectangle,
// hidden/minimised/maximised flags and menu item count, with -1 for a child. Text beyond the
// 160-byte buffer is cut off by snprintf.
std::string LookOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  // An MDI client sets and clears its scroll bar styles by itself, as its
  // documents come to lie outside it, at moments of its own choosing (one
  // minimised frame shows them, another not yet).
  if (WindowClass(window) == "MDIClient") style &= ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL);
  // A child's "menu" is its control id: asked for the items of such a
  // number, Wine's 32-bit user32 may read a handle that is none, and under
  // the i386 emulator the fault it would catch ends the process.
  const int menuItems = (style & WS_CHILD) != 0 ? -1 : GetMenuItemCount(GetMenu(window));
  char text[160];
  std::snprintf(text, sizeof text, "style 0x%08lX, %s%s%s%s, %d menu items", static_cast<unsigned long>(style),
                ShownRect(rect).c_str(),
                IsWindowVisible(window) ? "" : ", hidden", IsIconic(window) ? ", minimised" : "",
                IsZoomed(window) ? ", maximised" : "", menuItems);
  return Shown(WindowText(window)) + " (" + WindowClass(window) + "): " + text;
}

BOOL CALLBACK AddChildLook(HWND child, LPARAM looks) {
  reinterpret_cast<std::vector<std::string>*>(looks)->push_back(LookOf(child));
  return TRUE;
}

}  // namespace

// EnumChildWindows walks all descendants, not only direct children, so each listed window's line
// is followed by the lines of everything inside it.
std::vector<std::string> WindowLooks(const std::vector<HWND>& windows) {
  std::vector<std::string> looks;
  for (HWND window : windows) {
    if (window == nullptr) continue;
    looks.push_back(LookOf(window));
    EnumChildWindows(window, AddChildLook, reinterpret_cast<LPARAM>(&looks));
  }
  return looks;
}

namespace {

// A window counts as the progress window when its child 1015 has the progress bar class. Returning
// FALSE stops at the first such top-level window of the thread.
BOOL CALLBACK FindProgressWindow(HWND window, LPARAM found) {
  char className[32] = "";
  HWND bar = GetDlgItem(window, 1015);
  if (bar != nullptr && GetClassNameA(bar, className, sizeof className) && lstrcmpiA(className, PROGRESS_CLASSA) == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND ProgressWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindProgressWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

bool ClickProgressStopButton(std::string* problem, const char* step) {
  HWND window = ProgressWindow();
  if (window == nullptr) {
    *problem = "no progress window to click";
    return false;
  }
  // The button's id is Windows' own for Cancel.
  if (!PerformUserStep(window, Steps({step})[0], problem)) return false;
  // The host loop is served after the step so the click is handled before the caller goes on.
  ServeBetweenCalls();
  return true;
}

HWND ActiveShownDialog() {
  HWND active = GetActiveWindow();
  char className[16] = "";
  // "#32770" is the system class of dialog boxes, so only a visible standard dialog qualifies.
  if (active == nullptr || !IsWindowVisible(active) || GetClassNameA(active, className, sizeof className) == 0 ||
      lstrcmpA(className, "#32770") != 0) {
    return nullptr;
  }
  return active;
}

std::string ThisProgramQuoted() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  return "\"" + std::string(path) + "\"";
}

// `commandLine` is taken by value because CreateProcessA may write into the buffer it is given.
bool RunChildProcess(std::string commandLine, DWORD milliseconds, DWORD* status) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  // The NUL handle is made inheritable and CreateProcessA is told to inherit handles, so the
  // child's output goes nowhere. The parent then closes its own copy right after the start.
  HANDLE nothing = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = nothing;
  startup.hStdError = nothing;
  PROCESS_INFORMATION process = {};
  const BOOL started =
      CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!started) return false;
  const DWORD waited = WaitForSingleObject(process.hProcess, milliseconds);
  if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 9);
  *status = 9;
  GetExitCodeProcess(process.hProcess, status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return waited == WAIT_OBJECT_0;
}
