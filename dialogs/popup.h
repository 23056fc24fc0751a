// Pop-up lists laid over a host document window: the Windows side of
// dialogs/popup_placement.h, for every pop-up that places itself so.
#pragma once

#include <windows.h>

#include <cstdint>

#include "dialogs/framework.h"
#include "dialogs/popup_placement.h"

// The fields X, Y, W and H, which stand at `firstField` and the three after.
PopupPlacement ReadPopupPlacement(const DialogRequest* request, int16_t firstField);

// Where the pop-up's top-left corner goes over `target`, in screen pixels.
POINT PopupCornerOver(HWND target, const PopupPlacement& placement);
