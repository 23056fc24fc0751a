#include "dialogs/popup_placement.h"

#include <climits>

#include "host/fields.h"

PopupPlacement PlacementFromFields(const char* x, const char* y, const char* width, const char* height) {
  PopupPlacement placement;
  placement.present = *x != 0 && *y != 0 && *width != 0 && *height != 0;
  placement.x = ReadNumber(x);
  placement.y = ReadNumber(y);
  placement.width = ReadNumber(width);
  placement.height = ReadNumber(height);
  return placement;
}

PopupCorner PopupCornerFrom(int32_t targetLeft, int32_t targetTop, int32_t frame, int32_t caption,
                            const PopupPlacement& placement) {
  const int64_t inset = static_cast<int64_t>(frame) + 2;
  PopupCorner corner;
  corner.left = ClampToInt32(targetLeft + inset + placement.x);
  corner.top = ClampToInt32(targetTop + inset + caption + placement.y);
  return corner;
}

int32_t ClampToInt32(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}
