// Lists of entries inside one field: lines separated by carriage returns.
#pragma once

#include <cstddef>

// Finds the next non-empty line at or after `cursor`: leading carriage
// returns are skipped and a run of them separates like one. Returns the
// line's start and stores its length, or returns nullptr when no line is
// left. `cursor` moves past the line. A line feed is an ordinary character.
const char* NextLine(const char** cursor, size_t* length);
