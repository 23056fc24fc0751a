// The host's windows: an MDI frame of the host's class with a menu bar, an
// MDI client, a status bar and document windows, each document with a
// horizontal and a vertical scroll bar control and a size box.
#pragma once

#include <windows.h>

#include <string>

struct FrameOptions {
  const char* className = "FMPRO5APP";
  bool mdiClient = true;
  bool statusBar = true;
};

// Creates the frame (once per process) and makes it the active window.
HWND CreateHostFrame(const FrameOptions& options = FrameOptions());
HWND HostFrame();
HWND HostMdiClient();
HWND HostStatusBar();

// Opens a document window in front of the others, with scroll bar controls
// set to the given range and positions.
HWND OpenDocument(const std::string& title, int scrollMax = 100, int hPos = 0, int vPos = 0);
void CloseAllDocuments();

// The scroll bar controls and the size box of a document.
HWND DocumentHScroll(HWND document);
HWND DocumentVScroll(HWND document);

// Makes the frame the active window again (a test may have taken it away).
void ActivateHostFrame();

// Lets the frame's queue run until it is empty: what the host's own message
// loop does between script steps.
void PumpMessages();
