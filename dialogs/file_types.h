// What Movara-FileDialog reads out of its request before any dialog shows:
// which dialog is asked for, and the file types turned into the filter the
// common file dialogs take. Needs no Windows header.
#pragma once

#include <cstddef>

#include "dialogs/textbuffer.h"

enum class FileDialogKind { kUnknown, kOpen, kSave, kFolder };

// "OPEN", "SAVE" or "FOLDER" in any case, nothing before or after.
FileDialogKind ReadFileDialogKind(const char* text, size_t length);

// Appends the filter for the `length` bytes of the types field: for every
// line that is not empty (lines end at carriage returns) its label, a NUL,
// its patterns and a NUL; then one more NUL. A line reads "label=patterns",
// cut at its first '='; a line without '=' is its own label and patterns,
// an empty label shows the patterns, and empty patterns match every file.
// Without a line it holds one type, every file. False when memory ran out.
bool AppendFileFilter(const char* types, size_t length, TextBuffer* filter);

// A piece of a filter: not terminated.
struct FilterPiece {
  const char* text = "";
  size_t length = 0;
};

// The extension type `index` (from 1) adds to a name typed without one:
// what follows the last dot of its first pattern ("txt" of "*.txt;*.csv"),
// and nothing when that pattern has no dot, ends in one or has a wildcard
// after it, or when the filter has no such type. `filter` is what
// AppendFileFilter made, `size` its bytes up to the closing NUL.
FilterPiece FirstExtension(const char* filter, size_t size, unsigned long index);

// Appends each type's extension (FirstExtension) in the filter's order,
// each after a dot and followed by a NUL (".txt", "." for none), so that a
// type without one still holds its place: what the dialogs are handed,
// once, for as long as they show. False when memory ran out.
bool AppendTypeExtensions(const char* filter, size_t size, TextBuffer* extensions);
