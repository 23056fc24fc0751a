// The windows the plug-in makes, told apart from the host's: every window
// made from the plug-in's templates (dialogs, pop-up lists, the progress
// window) belongs to the plug-in's module; the system's dialogs it shows
// (message boxes, the file dialogs, the folder chooser) are noted as they
// are made; and what such a window owns is the plug-in's too.
#pragma once

#include <windows.h>

// Whether `window` is one of the plug-in's own top-level windows.
bool IsPluginWindow(HWND window);

// The window that a WH_CBT notification says is being made, when it is a
// top-level one; else null.
HWND TopLevelWindowMade(int code, WPARAM wParam, LPARAM lParam);

// While it lives, the first top-level window made on this thread (the
// system's dialog that the plug-in asks for next) counts as the plug-in's.
// Windows makes such a dialog with its own module, so only its making
// tells it apart. Scopes nest: a box shown from within such a dialog is
// noted by a scope of its own, and the dialog stays noted.
class SystemWindowScope {
 public:
  SystemWindowScope();
  ~SystemWindowScope();
  SystemWindowScope(const SystemWindowScope&) = delete;
  SystemWindowScope& operator=(const SystemWindowScope&) = delete;

  // The window noted; null until it is made.
  HWND window() const { return window_; }
  const SystemWindowScope* outer() const { return outer_; }

 private:
  static LRESULT CALLBACK NoteWindow(int code, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  SystemWindowScope* outer_;
  HHOOK hook_;
};
