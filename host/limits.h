// The sizes a script author meets as "<<FEHLER>>", "<<ERROR>>" or a cut
// text, and the numbering the host learns the functions by. One home for
// the plug-in and the stand-in host alike; needs no Windows header.
#pragma once

#include <cstdint>

// The host names function N by string kFunctionNameBase + N. The plug-in
// has kFunctionCount functions, named without a gap; how many names a host
// reads is not known: one that reads 32 at most does not list the last.
constexpr int kFunctionNameBase = 144;
constexpr uint32_t kFunctionCount = 33;

// Parameter texts a dialog takes, in bytes: a standard request holds fewer
// than 250, a large one fewer than 32,000. From these sizes on the answer is
// "<<FEHLER>>" and no dialog shows.
constexpr int32_t kStandardRequestLimit = 250;
constexpr int32_t kLargeRequestLimit = 32000;
// RenameWindow and GetMousePosition refuse parameter texts beyond this.
constexpr int32_t kLargestParameter = kLargeRequestLimit - 1;

// Field limits: a field is cut to this many bytes, and its buffer holds
// one byte more for the terminator.
constexpr uint32_t kDialogFieldLimit = 250;       // captions, labels, default texts
constexpr uint32_t kLargeDialogFieldLimit = 32000; // InputBox2's fields
constexpr uint32_t kWindowNameLimit = 50;         // window names and switches
constexpr uint32_t kLongNameLimit = 255;          // RenameWindow, GetMousePosition, pop-up targets
constexpr uint32_t kNumberFieldLimit = 10;        // coordinates and sizes

// A control text an answer carries is read into 250 bytes: at most 249
// characters of it reach the answer.
constexpr int32_t kControlTextMax = 249;
