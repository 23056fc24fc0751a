// A path chosen in one of Windows' Unicode dialogs, in the form the host can
// take: text of the system's ANSI code page, every character as it is.
#pragma once

#include <windows.h>

#include "dialogs/textbuffer.h"

// GetShortPathNameW, or a stand-in for a disk without short names.
typedef DWORD(WINAPI* ShortPathCall)(LPCWSTR path, LPWSTR shortPath, DWORD characters);

enum class PathForm {
  kWritten,      // appended
  kNotWritable,  // no form of it is written exactly: the user chooses again
  kNoMemory,
};

// Appends `path` (terminated) as code page `codePage` writes it: as it
// stands; else Windows' short form of it, which names the same file in
// characters of the code page; else, for a file still to be saved, the
// short form of its folder and its name. A form counts only when it comes
// back from the code page as it went in: no '?' and no look-alike stands in
// for a character the code page lacks. Appends nothing unless kWritten.
PathForm AppendAnsiPath(const WCHAR* path, UINT codePage, ShortPathCall shortPath, TextBuffer* ansi);

// The same in the system's code page, with Windows' short forms.
PathForm AppendAnsiPath(const WCHAR* path, TextBuffer* ansi);
