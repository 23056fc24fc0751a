#include "dialogs/popup_placement.h"

#include <climits>

#include "host/fields.h"

namespace {

// Window coordinates are ints: a sum past their range stops at its end
// rather than wrapping round to the other side of the screen.
int32_t ClampToInt32(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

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

PopupLayout LayOutPopup(PopupKind kind, const PopupPlacement& placement, const PopupTarget& target,
                        int32_t buttonHeight) {
  const int64_t width = placement.width;
  const int64_t height = placement.height;
  PopupLayout layout;
  if (kind == PopupKind::kCheckList) {
    layout.listAtStart = {-1, -1, ClampToInt32(width - 1), ClampToInt32(height - buttonHeight - 1)};
  }
  layout.overTarget = target.found && placement.present;
  if (!layout.overTarget) return layout;
  const PopupCorner corner = PopupCornerFrom(target.left, target.top, target.frame, target.caption, placement);
  if (kind == PopupKind::kList) {
    layout.popup = {corner.left, corner.top, placement.width, placement.height};
    // The list has no border of its own: it lies inside the pop-up's, from
    // the client origin.
    layout.list = {0, 0, ClampToInt32(width - 1), ClampToInt32(height - 1)};
    return layout;
  }
  // The check list, its top-left border pixel still outside the client
  // area, becomes W by H; the buttons share the strip right under it, the
  // first taking the right half, and the pop-up is as tall as both.
  const int32_t half = placement.width / 2;
  const int32_t strip = ClampToInt32(height - 1);
  layout.popup = {corner.left, corner.top, placement.width, ClampToInt32(height + buttonHeight)};
  layout.list = {0, 0, placement.width, placement.height};
  layout.first = {ClampToInt32(int64_t{half} - 1), strip, half, buttonHeight};
  layout.second = {0, strip, half, buttonHeight};
  return layout;
}
