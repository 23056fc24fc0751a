// A host whose MDI client is made from a class of its own built on the
// system's MDI client (a superclass, as class libraries make their
// windows), registered under another name: a second frame of the host's
// class beside the stand-in's own, with that client, a status bar and one
// document, "Kunden". Nothing but the class of its client sets it apart.
#pragma once

#include <windows.h>

struct SuperclassHost {
  HWND frame = nullptr;
  HWND client = nullptr;
  HWND statusBar = nullptr;
  HWND document = nullptr;  // "Kunden"
};

// Shows the frame in front of the host's other windows as it was made (its
// place, its status bar shown, the document at its place) and makes it the
// active window. Made on first use, after the stand-in's own frame (whose
// class it shares), and then kept for the process, hidden between uses:
// frames are never torn down under the i386 emulator.
SuperclassHost ShowSuperclassHost();
void HideSuperclassHost();
