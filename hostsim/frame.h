// The host's windows: an MDI frame of the host's class with a menu bar, an
// MDI client, a status bar and document windows, each document with a
// horizontal and a vertical scroll bar control and a size box. Shared with
// MovaraTry (hostcore); the frames beside it that only the stand-in host's
// tests make are in hostsim/side_frames.h.
#pragma once

#include <windows.h>

#include <string>

struct FrameOptions {
  const char* className = "FMPRO5APP";
  const char* title = "FileMaker Pro";
  RECT place = {40, 30, 840, 630};  // where it is made, and put back by ResetHostFrame
  bool mdiClient = true;
  bool statusBar = true;
  // The host's frame ignores its close command while a script runs; a
  // person who is done looking may close this one, which then hides.
  bool personMayClose = false;
};

// Creates the frame (once per process) and makes it the active window.
HWND CreateHostFrame(const FrameOptions& options = FrameOptions());
HWND HostFrame();
HWND HostMdiClient();
HWND HostStatusBar();

// Opens a document window in front of the others, with scroll bar controls
// set to the given range and positions.
HWND OpenDocument(const std::string& title, int scrollMax = 100, int hPos = 0, int vPos = 0);
// The same in the MDI client `client` of another frame.
HWND OpenDocumentIn(HWND client, const std::string& title, int scrollMax = 100, int hPos = 0, int vPos = 0);
void CloseAllDocuments();

// The scroll bar controls and the size box of a document.
HWND DocumentHScroll(HWND document);
HWND DocumentVScroll(HWND document);

// Makes the frame the active window again (a test may have taken it away).
void ActivateHostFrame();

// Makes `window` the thread's active window; null leaves it with none.
void ActivateWindow(HWND window);

// Puts the frame back as it was made, after the window functions changed
// it: normal size and place, caption and sizing border, every pull-down menu,
// the status bar shown, the MDI client's style as it was made, and the
// frame enabled.
void ResetHostFrame();

// Puts the frame's own pull-down menus back on its bar, the very menus it
// was made with (a script may have taken them off), as the host does when
// it shows its menus again. Creates and destroys no menu.
void GiveHostMenusBack();

// Lets the frame's queue run until it is empty: what the host's own message
// loop does between script steps.
void PumpMessages();

// What the host does between two calls of a script: serves its queue (which
// paints and keeps alive a window the plug-in left open) and gives the
// plug-in its Idle call; for `milliseconds` longer when the script pauses.
void ServeBetweenCalls(DWORD milliseconds = 0);

// Whether the host serves its queue between calls at all. A host may look
// only for its own abort key while a script runs, and leave everything else
// waiting until the script ends; the stand-in plays that host when told to.
void ServeQueueBetweenCalls(bool serve);
