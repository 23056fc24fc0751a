// Finding the host's windows anew on every call: its document windows by a
// text their titles contain, and its main frame.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "windows/names.h"

struct DocumentSearchResult {
  enum Kind {
    Matched,        // `window` is the frontmost window whose title holds the text
    NotFound,       // `window` is the backmost document window
    NoDocumentArea, // no active window, no MDI client or no document window
  };
  Kind kind = NoDocumentArea;
  HWND window = nullptr;
  int titleLength = 0;  // Matched only: what GetWindowTextA gave
};

// Walks the active window's MDI client from the front document to the back.
DocumentSearchResult SearchDocumentWindows(const char* text, size_t length);

// The matched window, else the backmost document window, else null.
HWND FindHostDocumentWindow(const char* text, size_t length);

// A search leads to a change only when it matched a window with a title:
// an empty name would otherwise pick an untitled front window.
bool ActingRuleHolds(const DocumentSearchResult& search);

// The document window a function that takes only a name acts on, or null.
HWND FindDocumentToActOn(const char* name, size_t length);

// What "FMPROAPP" names: the active window for most functions, the first
// top-level window of the host's frame class for MaximizeWindow.
enum class MainFrame { kActiveWindow, kHostFrameClass };

struct WindowTarget {
  HWND window = nullptr;  // what to change; null when nothing is
  bool found = false;     // false: no main frame, or no document area
};

// The target of a function whose window-name field also takes the keyword.
WindowTarget FindNamedTarget(const char* name, int32_t length, MainFrame mainFrame);
