// The host's windows: an MDI frame of the host's class with a menu bar, an
// MDI client, a status bar and document windows, each document with a
// horizontal and a vertical scroll bar control and a size box. Shared with
// MovaraTry (hostcore), but for the parts marked as the stand-in host's:
// the frames beside it that only its tests make (hostsim).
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
// The stand-in host's: a hidden frame of class "FMPRO5APP" with an MDI
// client, made on the calling thread: a second copy of the host beside
// ours (another program, hostsim/other_program.h, makes it on its thread).
HWND OpenOtherHostFrame();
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
// the status bar shown and the MDI client's style as it was made.
void ResetHostFrame();

// Puts the frame's own pull-down menus back on its bar, the very menus it
// was made with (a script may have taken them off), as the host does when
// it shows its menus again. Creates and destroys no menu.
void GiveHostMenusBack();

// The stand-in host's: top-level frames beside the host's own, for what
// the host's frame cannot be: one without children (a window of the host's
// that is no frame), one with only an MDI client, one with an MDI client
// and a tool bar but no status bar, and one of another class ("FMPROAPP")
// with an MDI client.
// Each is made on first use and then kept for the process, hidden between
// uses: frames are never torn down under the i386 emulator.
enum class SideFrame { kNoChild, kClientOnly, kClientAndToolBar, kOtherClass };
// Shows the frame in its first state and makes it the active window.
HWND ShowSideFrame(SideFrame kind);
void HideSideFrames();

// Lets the frame's queue run until it is empty: what the host's own message
// loop does between script steps.
void PumpMessages();

// What the host does between two calls of a script: serves its queue (which
// paints and keeps alive a window the plug-in left open) and gives the
// plug-in its Idle call; for `milliseconds` longer when the script pauses.
void ServeBetweenCalls(DWORD milliseconds = 0);
