#include "dialogs/owner.h"

#include "windows/lookup.h"
#include "windows/own_windows.h"

namespace {

// The innermost scope whose dialog shows without an owner; each holds the
// one outside it.
DialogOwnerScope* gUnownedScope = nullptr;

}  // namespace

DialogOwnerScope::DialogOwnerScope() : owner_(GetActiveWindow()) {
  // Owned by the host's frame, the dialog keeps the host disabled while it
  // waits, and comes and goes with it.
  if (owner_ == nullptr || IsPluginWindow(owner_)) owner_ = FindHostFrame().frame;
  if (owner_ == nullptr || !IsIconic(owner_)) return;
  // A question owned by the host minimised in the task bar would wait
  // unseen, and the script with it: it shows without an owner, and the
  // host, disabled meanwhile, takes no second script while it waits. One
  // the host had disabled itself stays so.
  if (!EnableWindow(owner_, FALSE)) disabled_ = owner_;
  minimised_ = owner_;
  owner_ = nullptr;
  outer_ = gUnownedScope;
  gUnownedScope = this;
  const DWORD thread = GetCurrentThreadId();
  noteHook_ = SetWindowsHookExA(WH_CBT, NoteDialog, nullptr, thread);
  restoreHook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, SeeRestore, nullptr, thread);
}

DialogOwnerScope::~DialogOwnerScope() {
  if (minimised_ == nullptr) return;
  if (restoreHook_ != nullptr) UnhookWindowsHookEx(restoreHook_);
  if (noteHook_ != nullptr) UnhookWindowsHookEx(noteHook_);
  gUnownedScope = outer_;
  if (disabled_ != nullptr) EnableWindow(disabled_, TRUE);
}

LRESULT CALLBACK DialogOwnerScope::NoteDialog(int code, WPARAM wParam, LPARAM lParam) {
  DialogOwnerScope* scope = gUnownedScope;
  HWND made = TopLevelWindowMade(code, wParam, lParam);
  if (scope != nullptr && scope->dialog_ == nullptr && made != nullptr) scope->dialog_ = made;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The host's frame restored from the task bar comes in front of what it
// does not own, and being disabled it takes no click and shows nothing: the
// host would look hung. Once it is back, it owns the dialog, which Windows
// then keeps in front of it and brings back with it.
LRESULT CALLBACK DialogOwnerScope::SeeRestore(int code, WPARAM wParam, LPARAM lParam) {
  DialogOwnerScope* scope = gUnownedScope;
  const CWPRETSTRUCT* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && scope != nullptr && sent->hwnd == scope->minimised_ &&
      sent->message == WM_WINDOWPOSCHANGED && !IsIconic(scope->minimised_) && IsWindow(scope->dialog_) &&
      GetWindow(scope->dialog_, GW_OWNER) == nullptr) {
    SetWindowLongPtrA(scope->dialog_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(scope->minimised_));
    SetWindowPos(scope->dialog_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(scope->dialog_);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int ShowPluginMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const SystemWindowScope box;
  return MessageBoxA(owner, text, caption, type);
}
