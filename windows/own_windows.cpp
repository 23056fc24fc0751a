#include "windows/own_windows.h"

// The linker's name for the start of this module's image, which is the
// module's instance handle, whatever instance the host passes.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// The message box of the plug-in that shows now; a box shown from within
// it takes its place until it closes.
HWND gMessageBox = nullptr;
bool gAwaitingMessageBox = false;

// The first top-level window made once the box is asked for is the box:
// its controls, made after it, are children.
LRESULT CALLBACK NoteMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && gAwaitingMessageBox &&
      (reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD) == 0) {
    gMessageBox = reinterpret_cast<HWND>(wParam);
    gAwaitingMessageBox = false;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool IsPluginWindow(HWND window) {
  if (window == nullptr) return false;
  return window == gMessageBox || reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) ==
                                      reinterpret_cast<HINSTANCE>(&__ImageBase);
}

int ShowPluginMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  HWND outer = gMessageBox;
  gAwaitingMessageBox = true;
  HHOOK hook = SetWindowsHookExA(WH_CBT, NoteMessageBox, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxA(owner, text, caption, type);
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  gAwaitingMessageBox = false;
  gMessageBox = outer;
  return answer;
}
