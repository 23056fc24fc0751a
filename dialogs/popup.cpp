#include "dialogs/popup.h"

#include "host/fields.h"
#include "host/limits.h"

PopupPlacement ReadPopupPlacement(const DialogRequest* request, int16_t firstField) {
  char texts[4][kNumberFieldLimit + 1];
  for (int16_t i = 0; i < 4; ++i) {
    int32_t length = 0;
    ReadTextField(request->text(), static_cast<int16_t>(firstField + i), kNumberFieldLimit, texts[i], &length);
    texts[i][length] = 0;
  }
  return PlacementFromFields(texts[0], texts[1], texts[2], texts[3]);
}

POINT PopupCornerOver(HWND target, const PopupPlacement& placement) {
  RECT rect = {};
  GetWindowRect(target, &rect);
  const PopupCorner corner = PopupCornerFrom(rect.left, rect.top, GetSystemMetrics(SM_CYFRAME),
                                             GetSystemMetrics(SM_CYCAPTION), placement);
  return POINT{corner.left, corner.top};
}
