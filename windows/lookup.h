// Finding the host's windows anew on every call: its main frame, and its
// document windows by a text their titles contain.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "windows/names.h"

// The host's main frame and its first child, found together once a call.
// In the host that child is the MDI client that holds the documents; the
// frame is taken without a look at its class (see below), so it is named
// for what is known of it.
struct FrameWindows {
  HWND frame = nullptr;
  HWND firstChild = nullptr;  // null when the frame has none
};

// The host's main frame, found on the calling thread (the host's own, inside
// its call): the active window, when it is not one of the plug-in's own, no
// window owns it, and it has a child, whatever its class. Else (the user has another program in
// front and the thread has no active window, or clicked the progress
// window) the first visible top-level window of the thread that is of the
// host's frame class or whose first child is an MDI client. Null only when
// the thread has none.
FrameWindows FindHostFrame();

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
  HWND firstChild = nullptr;  // the frame's first child, when the target is the host's frame
  bool found = false;     // false: no main frame, or no document area
};

// The target of a function whose window-name field also takes the keyword.
WindowTarget FindNamedTarget(const char* name, int32_t length, MainFrame mainFrame);
