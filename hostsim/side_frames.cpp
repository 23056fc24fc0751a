// Frames beside the host's own that only the stand-in host's tests make:
// a second copy of the host, and frames of what the host's frame cannot
// be. Not shared with MovaraTry.
#include "hostsim/frame.h"
#include "hostsim/frame_parts.h"
#include "hostsim/side_frames.h"

namespace {

// Shared by every side frame except kOtherClass, which uses its own class.
const char kSideFrameClass[] = "MovaraSideFrame";
// One slot per SideFrame value, indexed by the enum's value; a null slot means that frame has not
// been made yet.
HWND gSideFrames[5] = {};

}  // namespace

// Registers the class and creates a new frame on every call, and keeps none of them.
HWND OpenOtherHostFrame() {
  RegisterHostFrameClass("FMPRO5APP");
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND frame = CreateWindowExA(0, "FMPRO5APP", "FileMaker Pro (Runtime)", kFrameStyle, 160, 120, 500, 360, nullptr,
                               nullptr, instance, nullptr);
  AddMdiClient(frame, WS_CLIPCHILDREN, {0, 0, 480, 300});
  return frame;
}

HWND ShowSideFrame(SideFrame kind) {
  // A reference, so the window made below stays in its slot for later calls.
  HWND& frame = gSideFrames[static_cast<int>(kind)];
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (frame == nullptr) {
    const char* className = kind == SideFrame::kOtherClass ? "FMPROAPP" : kSideFrameClass;
    RegisterHostClass(className, DefWindowProcA, COLOR_APPWORKSPACE);
    HWND owner = kind == SideFrame::kOwnedWithControls ? HostFrame() : nullptr;
    frame = CreateWindowExA(0, className, "Neben", kFrameStyle, 120, 90, 500, 360, owner, nullptr, instance, nullptr);
    if (kind == SideFrame::kOwnedWithControls) {
      CreateWindowExA(0, "Button", "Suchen", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 90, 24, frame, nullptr,
                      instance, nullptr);
    } else if (kind != SideFrame::kNoChild) {
      // kClientOnly, kClientAndToolBar and kOtherClass get an MDI client here; kNoChild gets none.
      AddMdiClient(frame, 0, {0, 0, 480, 280});
    }
    if (kind == SideFrame::kClientAndToolBar) {
      // The tool bar sits right below the 280-pixel-high MDI client.
      CreateWindowExA(0, "Static", "Werkzeuge", WS_CHILD | WS_VISIBLE, 0, 280, 480, 24, frame, nullptr, instance,
                      nullptr);
    }
  }
  // Restores it first, so the SetWindowPos below sets the normal size, not a minimised or
  // maximised one.
  if (IsIconic(frame) || IsZoomed(frame)) ShowWindow(frame, SW_RESTORE);
  RestoreFrameStyle(frame);
  // SWP_FRAMECHANGED makes the style restored just above take effect, and each use puts the frame
  // back at the same place and size.
  SetWindowPos(frame, HWND_TOP, 120, 90, 500, 360, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  ActivateWindow(frame);
  return frame;
}

void HideSideFrames() {
  for (HWND frame : gSideFrames) {
    if (frame != nullptr && IsWindowVisible(frame)) ShowWindow(frame, SW_HIDE);
  }
  PumpMessages();
}
