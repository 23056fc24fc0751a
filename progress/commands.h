// Reading a Movara-Progress command: which keywords it holds, and the
// numbers its bar is given; and where the window's stop button goes. Needs
// no Windows header.
#pragma once

#include <cstdint>

// The keywords, in the order they are carried out when one command holds
// several ("NEWTEXT" makes the window, then labels it). "STOPPED" comes
// last, so its answer tells how things stand once the rest is done: after
// "NEWSTOPPED" the window is a fresh one, which nobody has stopped yet.
enum ProgressCommand : unsigned {
  kProgressSetStep = 1u << 0,
  kProgressStep = 1u << 1,
  kProgressSetPos = 1u << 2,
  kProgressSetRange = 1u << 3,
  kProgressNew = 1u << 4,
  kProgressDel = 1u << 5,
  kProgressText = 1u << 6,
  kProgressStopped = 1u << 7,
};

// The keywords `command` holds anywhere in it, as ProgressCommand bits.
// The command is expected upper-cased already. "STEP" counts only when
// "SETSTEP" is not there, since every "SETSTEP" holds a "STEP".
unsigned ProgressCommands(const char* command);

struct ProgressRange {
  int32_t lower;
  int32_t upper;
};

// The bounds A and B in the order the bar wants them: A..B when B is above
// both 0 and A, else B..A, so a script may give them either way round.
ProgressRange RangeFromBounds(int32_t a, int32_t b);

// Whether "NEW" sets a range from A and B: only when they come in order.
inline bool BoundsInOrder(int32_t a, int32_t b) { return b > 0 && b > a; }

// The bar's range message carries each bound in 16 bits, lower in the low
// word: wider bounds are cut there.
uint32_t PackRange(ProgressRange range);

// The step that covers the range in `count` steps, rounded toward zero.
// False for a count of 0: the step then stays as it was.
bool StepOver(ProgressRange range, int32_t count, int32_t* step);

// A rectangle by its edges, in pixels, as a RECT holds one.
struct ProgressEdges {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct StopButtonLayout {
  ProgressEdges button;  // in the window's client coordinates
  int32_t grow;          // what the window grows by at its bottom edge
};

// The stop button, `width` by `height`, under the bar and flush with its
// right end, as far below the bar as the bar lies above the client area's
// bottom edge (`clientBottom`); the window grows by the button's height
// and that margin again, which it then keeps under the button.
StopButtonLayout LayOutStopButton(ProgressEdges bar, int32_t clientBottom, int32_t width, int32_t height);
