/*
 * Runs a second GUI thread that stands for another program. On first use, ShowOtherProgram starts
 * the thread and waits until it has made a plain window and a second host frame. The thread then
 * serves its own message loop. ShowOtherProgram raises the chosen window, and HideOtherProgram
 * hides any that are visible.
 */
#include "hostsim/other_program.h"

#include "hostsim/frame.h"
#include "hostsim/side_frames.h"

namespace {

const char kOtherClass[] = "MovaraOtherProgram";

// Indexed by OtherWindow's value and filled on the helper thread before gReady is signalled, so it
// is read only after StartOtherProgram returns.
HWND gWindows[2] = {};
// Non-null once the thread is started; manual-reset, so it stays signalled.
HANDLE gReady = nullptr;

DWORD WINAPI RunOtherProgram(LPVOID) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kOtherClass;
  RegisterClassA(&windowClass);
  gWindows[static_cast<int>(OtherWindow::kPlain)] =
      CreateWindowExA(0, kOtherClass, "Posteingang", WS_OVERLAPPEDWINDOW, 200, 150, 420, 300, nullptr, nullptr,
                      instance, nullptr);
  gWindows[static_cast<int>(OtherWindow::kHostFrame)] = OpenOtherHostFrame();
  // Set only after both windows exist.
  SetEvent(gReady);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

// Made once. The host's thread keeps answering what the new windows send
// it while it waits.
void StartOtherProgram() {
  if (gReady != nullptr) return;
  gReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, RunOtherProgram, nullptr, 0, nullptr);
  CloseHandle(thread);
  while (MsgWaitForMultipleObjects(1, &gReady, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) PumpMessages();
}

}  // namespace

HWND ShowOtherProgram(OtherWindow kind, Front front) {
  StartOtherProgram();
  HWND window = gWindows[static_cast<int>(kind)];
  // SWP_NOACTIVATE leaves the host's active window alone for kPlacedAbove; only kSwitchedTo takes
  // the foreground.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (front == Front::kSwitchedTo) SetForegroundWindow(window);
  PumpMessages();
  return window;
}

void HideOtherProgram() {
  for (HWND window : gWindows) {
    // A window that could not be made is null and skipped.
    if (window != nullptr && IsWindowVisible(window)) {
      SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
  }
  PumpMessages();
}
