// Lists of entries inside one field: lines separated by carriage returns.
// Two readings, since the dialogs differ in how empty lines count.
#pragma once

#include <cstddef>

// Finds the next non-empty line at or after `cursor`: leading carriage
// returns are skipped and a run of them separates like one. Returns the
// line's start and stores its length, or returns nullptr when no line is
// left. `cursor` moves past the line. A line feed is an ordinary character.
const char* NextLine(const char** cursor, size_t* length);

// Takes the next line of the bytes from `*cursor` up to `end`, empty lines
// included: a text with n carriage returns has n + 1 lines, so an empty text
// is one empty line. Stores the line's start and length and moves `*cursor`
// past the line's carriage return; after the last line `*cursor` is null
// and the next call returns false. Only the carriage return separates: a
// line feed, or a zero byte, is part of its line.
bool NextLineKeepingEmpty(const char** cursor, const char* end, const char** line, size_t* length);
