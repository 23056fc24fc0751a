/*
 * Connects the pop-up layout to the screen. It finds the host document window named by field 1,
 * measures its corner, frame and caption, reads the four placement fields, and passes both to
 * LayOutPopup; PlaceWindow then applies a resulting box.
 */
#include "dialogs/popup.h"

#include "host/limits.h"
#include "windows/lookup.h"

namespace {

// If no window is found, found stays false, and LayOutPopup leaves the pop-up where its template
// put it.
PopupTarget MeasureTarget(const DialogRequest* request) {
  const HeldField name(request, 1, kLongNameLimit);
  HWND window = FindHostDocumentWindow(name.text(), static_cast<size_t>(name.length()));
  PopupTarget target;
  if (window == nullptr) return target;
  RECT rect = {};
  GetWindowRect(window, &rect);
  target.found = true;
  target.left = rect.left;
  target.top = rect.top;
  target.frame = GetSystemMetrics(SM_CYFRAME);
  target.caption = GetSystemMetrics(SM_CYCAPTION);
  return target;
}

}  // namespace

PopupLayout LayOutPopupOverTarget(const DialogRequest* request, int16_t firstPlacementField, PopupKind kind,
                                  int32_t buttonHeight) {
  const PopupTarget target = MeasureTarget(request);
  // X, Y, W and H are four consecutive fields, so a firstPlacementField of 2 reads fields 2 to 5.
  const HeldField x(request, firstPlacementField, kNumberFieldLimit);
  const HeldField y(request, static_cast<int16_t>(firstPlacementField + 1), kNumberFieldLimit);
  const HeldField width(request, static_cast<int16_t>(firstPlacementField + 2), kNumberFieldLimit);
  const HeldField height(request, static_cast<int16_t>(firstPlacementField + 3), kNumberFieldLimit);
  const PopupPlacement placement = PlacementFromFields(x.text(), y.text(), width.text(), height.text());
  return LayOutPopup(kind, placement, target, buttonHeight);
}

void PlaceWindow(HWND window, const PopupBox& box, UINT flags) {
  SetWindowPos(window, HWND_TOP, box.x, box.y, box.width, box.height, flags);
}
