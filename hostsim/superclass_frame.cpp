/*
 * Builds, once per process, a second host frame whose MDI client belongs to a class registered by
 * copying the system's "MDIClient" class record and routing its procedure through a pass-through
 * procedure, then shows and hides that frame on demand. ShowSuperclassHost makes the windows on
 * its first call, then on every call takes the frame out of any minimised or maximised state,
 * shows the status bar again, puts the document and frame back at their fixed places and activates
 * the frame. HideSuperclassHost only hides it. All handles live in one file-level SuperclassHost,
 * so later calls reuse the same windows.
 */
#include "hostsim/superclass_frame.h"

#include <commctrl.h>

#include "hostsim/frame.h"
#include "hostsim/frame_parts.h"

namespace {

const char kClientClass[] = "MovaraMdiClient";
const RECT kFramePlace = {80, 60, 680, 480};
const RECT kDocumentPlace = {20, 10, 320, 210};

SuperclassHost gHost;
// Filled in by RegisterClientClass before the first client window is made; ClientProcedure hands
// every message to it unchanged.
WNDPROC gSystemClientProcedure = nullptr;

LRESULT CALLBACK ClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(gSystemClientProcedure, window, message, wParam, lParam);
}

// The system's MDI client class as a superclass takes it: its procedure
// and extra bytes, under a name of the host's.
void RegisterClientClass() {
  WNDCLASSA windowClass = {};
  // Copying the whole class record keeps the system class's styles and extra window bytes; only
  // the procedure, instance and name are replaced below.
  GetClassInfoA(nullptr, "MDIClient", &windowClass);
  gSystemClientProcedure = windowClass.lpfnWndProc;
  windowClass.lpfnWndProc = ClientProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClientClass;
  RegisterClassA(&windowClass);
}

void MakeHost() {
  RegisterClientClass();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // The frame class's procedure is the stand-in's, which serves a second
  // frame with the MDI client it finds as the frame's first child.
  gHost.frame = CreateWindowExA(0, "FMPRO5APP", "FileMaker Pro", kFrameStyle,
                                kFramePlace.left, kFramePlace.top, kFramePlace.right - kFramePlace.left,
                                kFramePlace.bottom - kFramePlace.top, nullptr, nullptr, instance, nullptr);
  // The client is made under the new class name, the one thing that sets this frame apart.
  gHost.client = AddMdiClient(gHost.frame, WS_CLIPCHILDREN, {0, 0, 580, 340}, kClientClass);
  gHost.statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "Bereit", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, gHost.frame,
                                    nullptr, instance, nullptr);
  gHost.document = OpenDocumentIn(gHost.client, "Kunden");
}

}  // namespace

SuperclassHost ShowSuperclassHost() {
  // A null frame means nothing has been made yet.
  if (gHost.frame == nullptr) MakeHost();
  // Restoring first lets the SetWindowPos below size the frame's normal placement.
  if (IsIconic(gHost.frame) || IsZoomed(gHost.frame)) ShowWindow(gHost.frame, SW_RESTORE);
  ShowWindow(gHost.statusBar, SW_SHOW);
  SetWindowPos(gHost.document, nullptr, kDocumentPlace.left, kDocumentPlace.top,
               kDocumentPlace.right - kDocumentPlace.left, kDocumentPlace.bottom - kDocumentPlace.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(gHost.frame, HWND_TOP, kFramePlace.left, kFramePlace.top, kFramePlace.right - kFramePlace.left,
               kFramePlace.bottom - kFramePlace.top, SWP_SHOWWINDOW);
  ActivateWindow(gHost.frame);
  return gHost;
}

void HideSuperclassHost() {
  if (gHost.frame != nullptr && IsWindowVisible(gHost.frame)) ShowWindow(gHost.frame, SW_HIDE);
  PumpMessages();
}
