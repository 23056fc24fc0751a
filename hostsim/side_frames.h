// The stand-in host's frames beside its own, which only its tests make
// (hostsim): a second copy of the host, and frames of what the host's own
// cannot be.
#pragma once

#include <windows.h>

// A hidden frame of class "FMPRO5APP" with an MDI client, made on the
// calling thread: a second copy of the host beside ours (another program,
// hostsim/other_program.h, makes it on its thread).
HWND OpenOtherHostFrame();

// Top-level frames beside the host's own, for what the host's frame cannot
// be: one without children (a window of the host's that is no frame), one
// with only an MDI client, one with an MDI client and a tool bar but no
// status bar, one of another class ("FMPROAPP") with an MDI client, and a
// window with controls that the host's frame owns (a palette or a dialog
// of the host's own, which is no frame either). Each is made on first use
// and then kept for the process, hidden between uses: frames are never torn
// down under the i386 emulator.
enum class SideFrame { kNoChild, kClientOnly, kClientAndToolBar, kOtherClass, kOwnedWithControls };
// Shows the frame in its first state and makes it the active window.
HWND ShowSideFrame(SideFrame kind);
void HideSideFrames();
