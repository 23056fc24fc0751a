// What Movara-FileDialog asks of Windows, whichever dialog draws the
// question: the common item dialog of Windows Vista and later, or the
// dialogs of Windows XP. Each dialog hands back the path as the user left
// it; the answer is built from that path once the dialog has returned.
#pragma once

#include <windows.h>

#include "dialogs/file_types.h"
#include "dialogs/wide_text.h"

struct FileQuestion {
  FileDialogKind kind;
  HWND owner;
  const WCHAR* title;   // null: Windows' own
  const WCHAR* folder;  // null: Windows' choice
  const WCHAR* name;    // "": none proposed
  // OPEN and SAVE: label, NUL, patterns, NUL for each type, then a NUL.
  const WCHAR* filter;
  // Each type's extension as AppendTypeExtensions lists them. Lives as
  // long as the dialog: the dialog keeps what it is handed.
  const WCHAR* extensions;
};

enum class DialogEnd {
  kChosen,       // the path is the user's
  kCancelled,
  kFailed,       // Windows could not show the dialog, or memory ran out
  kUnavailable,  // the item dialog cannot be made here: the old one asks
};

// The extension type `index` (from 1) adds to a name typed without one:
// "" when it adds none.
const WCHAR* TypeExtension(const WCHAR* extensions, UINT index);

// Whether the host can take `path` in some form; a word to the user, over
// `window`, when it cannot. A path that only lacked memory passes: the
// answer, built after the dialog, says so.
bool PathTaken(HWND window, const WCHAR* path);

// The common item dialog. kUnavailable where COM cannot make it.
DialogEnd AskWithItemDialog(const FileQuestion& question, WideText* path);
