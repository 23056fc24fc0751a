// Movara-Progress: the one modeless progress window, kept between calls.
// It lives on the host's thread and is served by the host's own message
// loop once each command has returned; no command writes a result.
#include <windows.h>
#include <commctrl.h>

#include "host/fields.h"
#include "host/functions.h"
#include "host/memory.h"
#include "progress/commands.h"
#include "progress/progress.h"
#include "resources/resource.h"
#include "windows/lookup.h"
#include "windows/own_windows.h"

namespace {

const char kErrorCaption[] = "Movara";
const char kObjectFailed[] = "Error Creating Dialog Object";
const char kWindowFailed[] = "Error creating Dialog";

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

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

ProgressDialog* CurrentProgressDialog = nullptr;

bool ProgressDialog::Create(HINSTANCE instance) {
  // The bar's class is the common controls' own: the host may never have
  // had it registered.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  return CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_PROGRESS), nullptr, Procedure,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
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
    // The user who closes the window (Alt+F4) or presses Esc in it wants it
    // gone: it goes as "DEL" takes it, and the script's next "NEW" opens a
    // fresh one. A hidden window would stay the current one and swallow
    // that "NEW". The host's loop hands Esc to the window as a key, unless
    // it runs the dialog manager, which turns it into IDCANCEL.
    case WM_CLOSE:
      CloseProgressWindow();
      return TRUE;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) break;
      CloseProgressWindow();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) break;
      CloseProgressWindow();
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
  ShowPluginMessageBox(owner.window(), text, kErrorCaption, MB_OK);
}

void SetRange(HWND bar, ProgressRange range) { SendMessageA(bar, PBM_SETRANGE, 0, PackRange(range)); }

ProgressRange RangeOf(HWND bar) {
  PBRANGE range = {};
  SendMessageA(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  return {range.iLow, range.iHigh};
}

void NewProgressWindow(int32_t a, int32_t b) {
  if (CurrentProgressDialog != nullptr) return;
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
  // Shown without taking the activation: being topmost it is seen anyway,
  // and the script's next calls find the host's own window still active.
  // Windows makes a DS_SYSMODAL dialog topmost by itself, Wine does not.
  SetWindowPos(CurrentProgressDialog->window(), HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (BoundsInOrder(a, b)) SetRange(CurrentProgressDialog->bar(), {a, b});
}

}  // namespace

void ProgressFunction(HostHandle parameter, HostHandle) {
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
  if (commands & kProgressNew) NewProgressWindow(a, b);
  if (commands & kProgressDel) CloseProgressWindow();
  if (commands & kProgressText && CurrentProgressDialog != nullptr) CurrentProgressDialog->SetText(first.text);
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
