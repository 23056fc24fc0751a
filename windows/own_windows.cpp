#include "windows/own_windows.h"

#include "host/module.h"

namespace {

// The innermost scope that lives now; each holds the one outside it.
SystemWindowScope* gInnermostScope = nullptr;

bool IsNoted(HWND window, const SystemWindowScope* scope) {
  for (; scope != nullptr; scope = scope->outer()) {
    if (scope->window() == window) return true;
  }
  return false;
}

}  // namespace

bool IsPluginWindow(HWND window) {
  // A tool tip or a box of the file dialog's own is owned by that dialog.
  for (; window != nullptr; window = GetWindow(window, GW_OWNER)) {
    if (IsNoted(window, gInnermostScope) ||
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) == ThisModule()) {
      return true;
    }
  }
  return false;
}

HWND TopLevelWindowMade(int code, WPARAM wParam, LPARAM lParam) {
  if (code != HCBT_CREATEWND) return nullptr;
  // A window for messages only (COM makes one for its apartment when a
  // dialog first needs it) is never shown.
  const CREATESTRUCTA* made = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
  if ((made->style & WS_CHILD) != 0 || made->hwndParent == HWND_MESSAGE) return nullptr;
  return reinterpret_cast<HWND>(wParam);
}

SystemWindowScope::SystemWindowScope()
    : outer_(gInnermostScope), hook_(SetWindowsHookExA(WH_CBT, NoteWindow, nullptr, GetCurrentThreadId())) {
  gInnermostScope = this;
}

SystemWindowScope::~SystemWindowScope() {
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  gInnermostScope = outer_;
}

// The first top-level window made is the dialog: its controls, made after
// it, are children.
LRESULT CALLBACK SystemWindowScope::NoteWindow(int code, WPARAM wParam, LPARAM lParam) {
  SystemWindowScope* scope = gInnermostScope;
  HWND made = TopLevelWindowMade(code, wParam, lParam);
  if (scope != nullptr && scope->window_ == nullptr && made != nullptr) scope->window_ = made;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
