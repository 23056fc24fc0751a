// Finding the host's windows anew on every call: its main frame, its
// document windows by a text their titles contain, and the owner of a
// dialog.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "windows/names.h"

// The host's main frame, found on the calling thread (the host's own, inside
// its call): the active window when it is the frame, a top-level window
// whose first child is the MDI client. Else (the user has another program
// in front and the thread has no active window, or clicked the progress
// window) the first visible top-level window of the thread that is such a
// frame. Null only when the thread has none.
HWND FindHostFrame();

struct DocumentSearchResult {
  enum Kind {
    Matched,        // `window` is the frontmost window whose title holds the text
    NotFound,       // `window` is the backmost document window
    NoDocumentArea, // no host frame or no document window
  };
  Kind kind = NoDocumentArea;
  HWND window = nullptr;
  int titleLength = 0;  // Matched only: what GetWindowTextA gave
};

// Walks the host frame's MDI client from the front document to the back.
DocumentSearchResult SearchDocumentWindows(const char* text, size_t length);

// The matched window, else the backmost document window, else null.
HWND FindHostDocumentWindow(const char* text, size_t length);

// A search leads to a change only when it matched a window with a title:
// an empty name would otherwise pick an untitled front window.
bool ActingRuleHolds(const DocumentSearchResult& search);

// The document window a function that takes only a name acts on, or null.
HWND FindDocumentToActOn(const char* name, size_t length);

// What "FMPROAPP" names: the host's frame for most functions, the calling
// thread's top-level window of the host's frame class for MaximizeWindow.
enum class MainFrame { kHostFrame, kHostFrameClass };

struct WindowTarget {
  HWND window = nullptr;  // what to change; null when nothing is
  bool found = false;     // false: no main frame, or no document area
};

// The target of a function whose window-name field also takes the keyword.
WindowTarget FindNamedTarget(const char* name, int32_t length, MainFrame mainFrame);

// The owner of a dialog the plug-in shows: the active window, which the
// dialog keeps disabled while it waits; the host's frame when nothing of
// the host's is active or the progress window is; none when that window is
// minimised.
HWND DialogOwner();
