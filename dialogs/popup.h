// The pop-up dialogs that lie over a host document window like a drop-down:
// where the caller's offsets put them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "dialogs/framework.h"

// Four number fields in a row: X and Y offsets, width and height in pixels.
struct PopupPlacement {
  int32_t x = 0, y = 0, width = 0, height = 0;
  // Every one of the four fields holds a text, whatever number it reads as:
  // only then is the pop-up moved.
  bool complete = false;
};

// Reads the four fields from `firstField` on, each as atoi reads it.
PopupPlacement ReadPopupPlacement(const DialogRequest* request, int16_t firstField);

// The screen point X and Y pixels beyond the corner just inside `target`'s
// sizing frame and below its caption. The host's document windows have a
// sizing frame and a caption; the frame's height serves across as well.
POINT PopupOrigin(HWND target, int32_t x, int32_t y);

// A sum of pixel counts as an int: numbers near the limits of a field's ten
// digits stop at the ends of the range instead of wrapping around.
int Pixels(int64_t value);
