// Movara-Progress: the one modeless progress window, kept between calls.
// It lives on the host's thread and is served by the host's own message
// loop once each command has returned. Only "STOPPED" writes a result.
#include <windows.h>
#include <commctrl.h>

#include "dialogs/owner.h"
#include "host/fields.h"
#include "host/functions.h"
#include "host/memory.h"
#include "host/module.h"
#include "progress/commands.h"
#include "progress/progress.h"
#include "resources/resource.h"

namespace {

const char kObjectFailed[] = "Error Creating Dialog Object";
const char kWindowFailed[] = "Error creating Dialog";

// The stop button's size in dialog units, as the plug-in's dialogs size
// their buttons.
constexpr int kStopButtonWidth = 50;
constexpr int kStopButtonHeight = 14;

// The window of template 1125 and what belongs to it. Made by "NEW"; once
// it has a window it lives exactly as long as that window, and is freed
// when the window is destroyed, whoever destroys it.
class ProgressDialog {
 public:
  ProgressDialog() = default;
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  // Makes the window, hidden and with no parent; false when it cannot be
  // made, and the object then stays without one.
  bool Create(HINSTANCE instance);
  // Null without a window; a message sent there does nothing.
  HWND window() const { return window_; }
  HWND bar() const { return window_ != nullptr ? GetDlgItem(window_, IDC_PROGRESS_BAR) : nullptr; }
  void SetText(const char* label) { SetDlgItemTextA(window_, IDC_PROGRESS_TEXT, label); }
  // Puts a button of that caption under the bar and makes room for it.
  void AddStopButton(const char* caption);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

ProgressDialog* CurrentProgressDialog = nullptr;
// Whether the user closed the window since the last "NEW": what "STOPPED"
// answers. The script's own "DEL" leaves it as it is.
bool StoppedByUser = false;

// The user's ways to stop: the stop button, Esc, Alt+F4. The window goes
// as "DEL" takes it, and the script learns of it from "STOPPED".
void StopAsTheUserAsked() {
  StoppedByUser = true;
  CloseProgressWindow();
}

// The system's procedure for buttons, beneath the stop button's own.
WNDPROC StockButtonProcedure = nullptr;

// A press that slid off the stop button before it was let go leaves the
// keyboard with the button, which would drop Esc: there it stops the
// window as it does in the window itself.
LRESULT CALLBACK StopButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    StopAsTheUserAsked();
    return 0;
  }
  return CallWindowProcA(StockButtonProcedure, button, message, wParam, lParam);
}

bool ProgressDialog::Create(HINSTANCE instance) {
  // The bar's class is the common controls' own: the host may never have
  // had it registered.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  return CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_PROGRESS), nullptr, Procedure,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

// Made at run time rather than from a second template, so that the window
// without a button stays exactly the template. Its id is IDCANCEL: a click
// comes as the Esc that a host running the dialog manager hands over.
void ProgressDialog::AddStopButton(const char* caption) {
  RECT size = {0, 0, kStopButtonWidth, kStopButtonHeight};
  MapDialogRect(window_, &size);
  RECT bar, client;
  GetWindowRect(this->bar(), &bar);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&bar), 2);
  GetClientRect(window_, &client);
  const StopButtonLayout layout =
      LayOutStopButton({bar.left, bar.top, bar.right, bar.bottom}, client.bottom, size.right, size.bottom);
  const ProgressEdges& at = layout.button;
  HWND button = CreateWindowExA(0, "Button", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, at.left,
                                at.top, at.right - at.left, at.bottom - at.top, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)),
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window_, GWLP_HINSTANCE)), nullptr);
  SendMessageA(button, WM_SETFONT, static_cast<WPARAM>(SendMessageA(window_, WM_GETFONT, 0, 0)), FALSE);
  if (button != nullptr) {
    StockButtonProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StopButtonProcedure)));
  }
  // Grown about its middle, so that it stays centred as it was made.
  RECT outer;
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, outer.left, outer.top - layout.grow / 2, outer.right - outer.left,
               outer.bottom - outer.top + layout.grow, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK ProgressDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* dialog = reinterpret_cast<ProgressDialog*>(lParam);
      dialog->window_ = window;
      SetWindowLongPtrA(window, DWLP_USER, lParam);
      break;
    }
    case WM_SETFOCUS:
      // The keyboard stays with the window itself: the dialog manager would
      // pass it on to the bar, which drops every key.
      return TRUE;
    // The user who closes the window (Alt+F4), presses Esc in it or clicks
    // its stop button wants it gone: it goes as "DEL" takes it, and the
    // script's next "NEW" opens a fresh one. A hidden window would stay the
    // current one and swallow that "NEW". The host's loop hands Esc to the
    // window as a key, unless it runs the dialog manager, which turns it
    // into IDCANCEL, as the stop button's click is.
    case WM_CLOSE:
      StopAsTheUserAsked();
      return TRUE;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) break;
      StopAsTheUserAsked();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) break;
      StopAsTheUserAsked();
      return TRUE;
    case WM_DESTROY: {
      auto* dialog = reinterpret_cast<ProgressDialog*>(GetWindowLongPtrA(window, DWLP_USER));
      SetWindowLongPtrA(window, DWLP_USER, 0);
      if (dialog == CurrentProgressDialog) CurrentProgressDialog = nullptr;
      FreeObject(dialog);
      break;
    }
    default:
      break;
  }
  // FALSE also from WM_INITDIALOG: the dialog manager then moves no focus,
  // which would take the host's frame out of the front.
  return FALSE;
}

// Owned as the plug-in's dialogs are, so the box stays in front of the host.
void ShowProgressError(const char* text) {
  DialogOwnerScope owner;
  ShowPluginMessageBox(owner.window(), text, MOVARA_NAME, MB_OK);
}

void SetRange(HWND bar, ProgressRange range) { SendMessageA(bar, PBM_SETRANGE, 0, PackRange(range)); }

ProgressRange RangeOf(HWND bar) {
  PBRANGE range = {};
  SendMessageA(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  return {range.iLow, range.iHigh};
}

// `stopCaption` empty: the window without a button.
void NewProgressWindow(int32_t a, int32_t b, const char* stopCaption) {
  if (CurrentProgressDialog != nullptr) return;
  StoppedByUser = false;
  CurrentProgressDialog = NewObject<ProgressDialog>();
  if (CurrentProgressDialog == nullptr) {
    ShowProgressError(kObjectFailed);
    return;
  }
  if (!CurrentProgressDialog->Create(static_cast<HINSTANCE>(gCurrentBlock->instance))) {
    // An object without a window would make every later "NEW" do nothing
    // until a "DEL": the script's next "NEW" tries afresh instead.
    CloseProgressWindow();
    ShowProgressError(kWindowFailed);
    return;
  }
  // The window's procedure is ours: a host that frees the DLL while the
  // window is up (without its Shutdown call) must not take the code away.
  KeepPluginLoaded();
  if (*stopCaption != '\0') CurrentProgressDialog->AddStopButton(stopCaption);
  // Shown without taking the activation: being topmost it is seen anyway,
  // and the script's next calls find the host's own window still active.
  // Windows makes a DS_SYSMODAL dialog topmost by itself, Wine does not.
  SetWindowPos(CurrentProgressDialog->window(), HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (BoundsInOrder(a, b)) SetRange(CurrentProgressDialog->bar(), {a, b});
}

// The user's stop reaches the window only through the host's loop, and a
// host may serve none while a script runs (it looks for its own abort key
// only): the click would wait until the script ended, with "STOPPED"
// answering 0 through the very loop it is there to stop. So each call first
// serves what waits for the window and its button, and nothing else of the
// host's.
void ServeWaitingInput() {
  MSG message;
  while (CurrentProgressDialog != nullptr &&
         PeekMessageA(&message, CurrentProgressDialog->window(), 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

void ProgressFunction(HostHandle parameter, HostHandle result) {
  ServeWaitingInput();
  HandleField<kDialogFieldLimit> command(parameter, 1);
  const HandleField<kDialogFieldLimit> first(parameter, 2);
  const HandleField<kDialogFieldLimit> second(parameter, 3);
  const int32_t a = ReadNumber(first.text);
  const int32_t b = ReadNumber(second.text);
  CharUpperA(command.text);
  const unsigned commands = ProgressCommands(command.text);

  if (commands & kProgressSetStep && CurrentProgressDialog != nullptr) {
    HWND bar = CurrentProgressDialog->bar();
    int32_t step = 0;
    if (StepOver(RangeOf(bar), a, &step)) SendMessageA(bar, PBM_SETSTEP, static_cast<WPARAM>(step), 0);
  }
  if (commands & kProgressStep && CurrentProgressDialog != nullptr) {
    SendMessageA(CurrentProgressDialog->bar(), PBM_STEPIT, 0, 0);
  }
  if (commands & kProgressSetPos && CurrentProgressDialog != nullptr) {
    SendMessageA(CurrentProgressDialog->bar(), PBM_SETPOS, static_cast<WPARAM>(a), 0);
  }
  if (commands & kProgressSetRange && CurrentProgressDialog != nullptr) {
    SetRange(CurrentProgressDialog->bar(), RangeFromBounds(a, b));
  }
  if (commands & kProgressNew) {
    const HandleField<kDialogFieldLimit> stopCaption(parameter, 4);
    NewProgressWindow(a, b, stopCaption.text);
  }
  if (commands & kProgressDel) CloseProgressWindow();
  if (commands & kProgressText && CurrentProgressDialog != nullptr) CurrentProgressDialog->SetText(first.text);
  if (commands & kProgressStopped) WriteResultString(result, StoppedByUser ? "1" : "0");
}

void CloseProgressWindow() {
  ProgressDialog* dialog = CurrentProgressDialog;
  if (dialog == nullptr) return;
  // The window frees its object as it goes; an object that never got a
  // window is freed here.
  if (dialog->window() != nullptr) {
    DestroyWindow(dialog->window());
  } else {
    FreeObject(dialog);
  }
  CurrentProgressDialog = nullptr;
}
