// Movara-GetMousePosition: where the pointer is over a document window, and
// how far that window is scrolled.
#include <windows.h>

#include "host/fields.h"
#include "host/functions.h"
#include "host/limits.h"
#include "windows/lookup.h"
#include "windows/result.h"

namespace {

// The position of a scroll bar control, when it reads as one.
bool ReadScrollPosition(HWND bar, int* position) {
  SCROLLINFO info;
  ZeroMemory(&info, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  if (!GetScrollInfo(bar, SB_CTL, &info)) return false;
  *position = info.nPos;
  return true;
}

}  // namespace

void GetMousePositionFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const int32_t size = HostGetHandleSize(parameter);
    if (size < 1 || size > kLargestParameter) return;
    const HandleField<kLongNameLimit> name(parameter, 1);
    HWND window = FindHostDocumentWindow(name.text, static_cast<size_t>(name.length));
    POINT point;
    GetCursorPos(&point);
    int h = 0;
    int v = 0;
    // Without a document window the point stays in screen coordinates and
    // there are no scroll bars to read.
    if (window != nullptr) {
      ScreenToClient(window, &point);
      // The host's documents carry their bars as child controls: a
      // horizontal one, then its sibling, the vertical one.
      if (HWND bar = FindWindowExA(window, nullptr, "ScrollBar", nullptr)) {
        int position = 0;
        if (ReadScrollPosition(bar, &position)) {
          if (LOWORD(GetWindowLongA(bar, GWL_STYLE)) == SBS_HORZ) {
            h = position;
          } else {
            v = position;
          }
        }
        HWND next = GetWindow(bar, GW_HWNDNEXT);
        if (next != nullptr && ReadScrollPosition(next, &position)) {
          if (LOWORD(GetWindowLongA(next, GWL_STYLE)) == SBS_VERT) {
            v = position;
          } else {
            h = position;
          }
        }
      }
    }
    // Scroll positions as unsigned 16-bit values, as the host's scripts know them.
    wsprintfA(resultText.text, "%d|%d|%d|%d", static_cast<int>(point.x), static_cast<int>(point.y), h & 0xFFFF,
              v & 0xFFFF);
  });
}
