// Where a pop-up list lays itself over one of the host's document windows,
// like a drop-down: the fields X, Y, W and H a script gives, and the corner
// they lead to. Needs no Windows header.
#pragma once

#include <cstdint>

struct PopupPlacement {
  // All four fields given. Only then is the pop-up moved; otherwise it
  // keeps its template's place and size.
  bool present = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The four fields as a script writes them, read the way atoi reads numbers.
// A field counts as given when its text is not empty, whatever it reads as:
// "0", and "abc" (which reads as 0), are given.
PopupPlacement PlacementFromFields(const char* x, const char* y, const char* width, const char* height);

struct PopupCorner {
  int32_t left;
  int32_t top;
};

// The pop-up's top-left corner in screen pixels: X to the right of and Y
// below the point that lies `frame` + 2 pixels inside the target's left
// edge and `frame` + 2 + `caption` pixels below its top edge, that is just
// inside the document's sizing frame and under its caption. The document's
// frame is as thick both ways, so one measure serves for both offsets.
PopupCorner PopupCornerFrom(int32_t targetLeft, int32_t targetTop, int32_t frame, int32_t caption,
                            const PopupPlacement& placement);

// Window coordinates are ints: a sum past their range stops at its end
// rather than wrapping round to the other side of the screen.
int32_t ClampToInt32(int64_t value);
