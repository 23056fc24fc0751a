#include "dialogs/popup.h"

#include <climits>

#include "host/fields.h"

PopupPlacement ReadPopupPlacement(const DialogRequest* request, int16_t firstField) {
  RequestFields fields(request, kNumberFieldLimit);
  PopupPlacement placement;
  int32_t* const values[] = {&placement.x, &placement.y, &placement.width, &placement.height};
  placement.complete = true;
  for (int i = 0; i < 4; ++i) {
    *values[i] = ReadNumber(fields.Field(static_cast<int16_t>(firstField + i)));
    if (fields.length() == 0) placement.complete = false;
  }
  return placement;
}

int Pixels(int64_t value) {
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

POINT PopupOrigin(HWND target, int32_t x, int32_t y) {
  RECT rect = {};
  GetWindowRect(target, &rect);
  const int64_t frame = GetSystemMetrics(SM_CYFRAME);
  const int64_t caption = GetSystemMetrics(SM_CYCAPTION);
  POINT origin;
  origin.x = Pixels(rect.left + frame + 2 + x);
  origin.y = Pixels(rect.top + frame + 2 + caption + y);
  return origin;
}
