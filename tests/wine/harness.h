// What every end-to-end test stands on: the plug-in loaded into the
// stand-in host's frame, a way to call its functions while a scripted user
// answers the dialogs, and readable failure output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/frame.h"
#include "hostsim/handles.h"
#include "hostsim/plugin.h"
#include "hostsim/plugins_tab.h"
#include "hostsim/text.h"
#include "hostsim/user.h"
#include "hostsim/watched_calls.h"
#include "hostsim/window_text.h"

struct CallResult {
  FunctionOutcome outcome;
  std::vector<DialogSnapshot> dialogs;  // each as it first showed, plus "look"s
  std::vector<std::string> callbacks;   // host callbacks in call order
  const std::string& result() const { return outcome.result; }
};

// Calls the function the plug-in names `name` with the parameter bytes,
// while the user carries out `steps` ("press 1005", "key esc", ...; see
// hostsim/steps.h). A dialog the steps leave up is cancelled by the user and
// fails the test, naming the dialog and the step.
CallResult Call(const std::string& name, const std::string& parameter,
                const std::vector<std::string>& steps = {}, const std::string& initialResult = "");

// The same with `active` as the active window during the call (null: none),
// where Call makes it the host's frame.
CallResult CallWithActiveWindow(HWND active, const std::string& name, const std::string& parameter,
                                const std::vector<std::string>& steps = {}, const std::string& initialResult = "");

// The same as Call, with `instance` named as the plug-in's module in the
// block: a module without the plug-in's templates, where a dialog or the
// progress window cannot be made.
CallResult CallFromModule(HINSTANCE instance, const std::string& name, const std::string& parameter,
                          const std::vector<std::string>& steps = {}, const std::string& initialResult = "");

std::vector<UserStep> Steps(const std::vector<std::string>& steps);

// Disarms the user armed with StartUser; every dialog its steps left
// unanswered fails the test. Returns the dialogs seen.
std::vector<DialogSnapshot> FinishUserChecked();

// Bytes for a failure message: printable ASCII as it is, others as \xNN.
inline std::string Shown(const std::string& bytes) { return "\"" + EscapeBytes(bytes) + "\""; }

// Two lines as a script author writes them, in Mac Roman: „Müller“ and
// 10 – 20 €…
constexpr char kQuotedLines[] = "\xE3M\x9Fller\xD2\r10 \xD0 20 \xDB\xC9";

// The bytes 0x80..0xFF in order, in lines of `lineLength` bytes separated
// by carriage returns.
std::string HighBytes(size_t lineLength);

// A rectangle as "(left,top)-(right,bottom)".
std::string ShownRect(const RECT& rect);

// What a window function could change about each of `windows` and every
// window inside them (place, style, title, shown, minimised, maximised, menu
// items), one line a window, to compare two moments. Null windows are
// passed over, and so are the scroll bar styles of an MDI client, which it
// changes by itself.
std::vector<std::string> WindowLooks(const std::vector<HWND>& windows);

// The host switches the plug-in on, as the host it plays: Init must be
// accepted and show nothing (a box it shows is cancelled by the user and
// fails the test).
void SwitchPluginOnQuietly();

// The user opens the host's Plug-Ins tab and takes `steps` there. Returns
// what the user saw, the tab first; steps that missed fail the test.
std::vector<DialogSnapshot> AnswerPluginsTab(const std::vector<std::string>& steps);

// The same where the user clicks Configure, closes the plug-in's box with
// Enter and the tab with OK.
std::vector<DialogSnapshot> ConfigureFromPluginsTab();

// The top-level windows of this thread made for `module` (their instance).
std::vector<HWND> WindowsOfModule(HMODULE module);

// The text of control `id` in a snapshot, or a note that it has none.
std::string ControlText(const DialogSnapshot& dialog, int id);

// The text of the first control of `className` in a snapshot.
std::string ControlTextOfClass(const DialogSnapshot& dialog, const char* className);

// The thread's active window when it is a dialog (#32770) that shows; else
// null: what a thread timer waits for to act while a dialog is up.
HWND ActiveShownDialog();

// The plug-in's progress window, wherever it is; null when there is none.
HWND ProgressWindow();

// The user clicks the progress window's stop button where it shows, as a
// person does, and the host's loop serves the click. False, saying why in
// `problem`, when there is no window or no button to click. `step` may be
// another of the user's steps on the button (a "slip" off it).
bool ClickProgressStopButton(std::string* problem, const char* step = "click 2");

// The calls the suite makes before the host's frame exists, which a test
// then checks (tests/wine/windows_test.cpp): main calls it first.
void CallBeforeHostFrame();

// A count a long run sets in the environment variable `name`, as in
// MOVARA_LEAK_CALLS=2000; `fallback` when it is unset or not above 0.
int CountSetting(const char* name, int fallback);

// This test program's own path, quoted, as a command line starts.
std::string ThisProgramQuoted();

// Runs `commandLine` as a child process, what it prints thrown away, and
// waits up to `milliseconds` for it to end; one that has not ended by then
// is ended. False when it could not start or did not end by itself; its
// exit code in `status`.
bool RunChildProcess(std::string commandLine, DWORD milliseconds, DWORD* status);
