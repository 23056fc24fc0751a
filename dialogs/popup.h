// Pop-up lists laid over a host document window: the Windows side of
// dialogs/popup_placement.h, for every pop-up that places itself so.
#pragma once

#include <windows.h>

#include <cstdint>

#include "dialogs/framework.h"
#include "dialogs/popup_placement.h"

// The layout of a pop-up of `kind` for its request: the target document
// window named by field 1 (found and measured now), and the fields X, Y, W
// and H, which stand at `firstPlacementField` and the three after.
// `buttonHeight` as LayOutPopup takes it.
PopupLayout LayOutPopupOverTarget(const DialogRequest* request, int16_t firstPlacementField, PopupKind kind,
                                  int32_t buttonHeight);

// Puts `window` at the top of its siblings with the place and size of `box`.
void PlaceWindow(HWND window, const PopupBox& box, UINT flags);
