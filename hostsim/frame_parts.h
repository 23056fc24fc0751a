// The pieces every frame of the stand-in host is made of: its own frame
// (hostsim/frame.cpp), and the frames beside it that only its tests make
// (hostsim/side_frames.cpp).
#pragma once

#include <windows.h>

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Registers a class of this program once; later calls find it there.
void RegisterHostClass(const char* name, WNDPROC procedure, int background);
// The same for a class of frames of the host's kind, with the frame
// procedure of the host's: a frame of it that is not the host's own is
// served as a plain MDI frame.
void RegisterHostFrameClass(const char* className);
// Gives a frame back its caption and sizing border.
void RestoreFrameStyle(HWND frame);
// The MDI client every frame of the host's kind carries as its first child,
// with `style` beside the child and visible bits, at `place`; of the
// system's class, or of `className` (a superclass of it).
HWND AddMdiClient(HWND frame, DWORD style, RECT place, const char* className = "MDICLIENT");
