// Another program on the screen beside the host: top-level windows made and
// served by a thread of their own, as another program's windows are. With
// one of them made the foreground window, the host's thread has no active
// window, as on Windows when the user works in another program.
#pragma once

#include <windows.h>

enum class OtherWindow {
  kPlain,      // a program of another kind (mail, say)
  kHostFrame,  // a second copy of the host: a frame of class "FMPRO5APP"
};

// How the window comes in front: as the user switching to that program
// (the foreground window; the host's thread is left without an active
// window), or placed above the host's windows while the host stays active.
enum class Front { kSwitchedTo, kPlacedAbove };

// Shows the window above every window of the host, as `front` says. The
// thread and its windows are made on first use and kept for the process:
// under the i386 emulator windows are never torn down, and one helper
// thread is all it bears.
HWND ShowOtherProgram(OtherWindow kind, Front front);
// Hides the other program's windows again.
void HideOtherProgram();
