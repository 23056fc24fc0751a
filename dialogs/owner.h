// Who owns a dialog of the plug-in's, and the plug-in's message box: the
// rules every dialog, box and chooser of the plug-in keeps towards the
// host's windows.
#pragma once

#include <windows.h>

// The owner of a dialog the plug-in shows, for as long as it shows: the
// active window, which the dialog keeps disabled while it waits; the host's
// frame when nothing of the host's is active (another program, or a window
// of the plug-in's, is). None when that window is minimised: Windows hides
// what a minimised window owns, so the dialog shows on its own, and the
// minimised window is disabled here instead until the scope ends. Should
// the user bring that window back (from the task bar) while the dialog
// waits, it takes the dialog as its own there and then, so that the dialog
// stays in front of it rather than behind a host that takes no clicks.
class DialogOwnerScope {
 public:
  DialogOwnerScope();
  ~DialogOwnerScope();
  DialogOwnerScope(const DialogOwnerScope&) = delete;
  DialogOwnerScope& operator=(const DialogOwnerScope&) = delete;

  HWND window() const { return owner_; }

 private:
  static LRESULT CALLBACK NoteDialog(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SeeRestore(int code, WPARAM wParam, LPARAM lParam);

  HWND owner_ = nullptr;
  HWND minimised_ = nullptr;  // the owner it would have had
  HWND disabled_ = nullptr;   // enabled again at the end
  HWND dialog_ = nullptr;     // the first top-level window made meanwhile
  HHOOK noteHook_ = nullptr;
  HHOOK restoreHook_ = nullptr;
  DialogOwnerScope* outer_ = nullptr;
};

// MessageBoxA, with the box known as the plug-in's while it shows.
int ShowPluginMessageBox(HWND owner, const char* text, const char* caption, UINT type);
