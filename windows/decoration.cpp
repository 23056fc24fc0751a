// Stripping the host's window furniture (title bars, scroll bars, sizing
// borders, the menu bar's pull-down menus, the status bar) and reporting the
// pointer with a document window's scroll positions.
#include <windows.h>

#include <cstring>

#include "host/fields.h"
#include "host/limits.h"
#include "host/functions.h"
#include "windows/lookup.h"
#include "windows/result.h"

namespace {

void ChangeStyle(HWND window, LONG clear, LONG set) {
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  SetWindowLongA(window, GWL_STYLE, (style & ~clear) | set);
}

// A new frame style shows only once the non-client area is computed anew.
void RefreshFrame(HWND window) {
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HWND NextSibling(HWND window) { return window != nullptr ? GetWindow(window, GW_HWNDNEXT) : nullptr; }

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

void RemoveTitleBarFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const NameAndSwitch fields(parameter);
    const WindowTarget target = FindNamedTarget(fields.name.text, fields.name.length, MainFrame::kActiveWindow);
    if (target.window != nullptr) {
      // The caption shows only while WS_DLGFRAME joins WS_BORDER; the sizing
      // border stays either way.
      if (fields.on) {
        ChangeStyle(target.window, 0, WS_DLGFRAME | WS_THICKFRAME);
      } else {
        ChangeStyle(target.window, WS_DLGFRAME, WS_THICKFRAME);
      }
      RefreshFrame(target.window);
      ShowWindow(target.window, SW_HIDE);
      ShowWindow(target.window, SW_SHOW);
    }
    if (target.found) resultText.SetSwitch(fields.on);
  });
}

void RemoveScrollBarFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const NameAndSwitch fields(parameter);
    const WindowTarget target = FindNamedTarget(fields.name.text, fields.name.length, MainFrame::kActiveWindow);
    HWND child = target.window != nullptr ? GetWindow(target.window, GW_CHILD) : nullptr;
    // The style bits alone: the host lays out and draws the bars itself when
    // it next sizes the window.
    if (child != nullptr) {
      ChangeStyle(child, fields.on ? 0 : WS_HSCROLL | WS_VSCROLL, fields.on ? WS_HSCROLL | WS_VSCROLL : 0);
    }
    resultText.SetSwitch(fields.on);
  });
}

void RemoveResizeFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const NameAndSwitch fields(parameter);
    const WindowTarget target = FindNamedTarget(fields.name.text, fields.name.length, MainFrame::kActiveWindow);
    if (target.window != nullptr) {
      ChangeStyle(target.window, fields.on ? 0 : WS_THICKFRAME, fields.on ? WS_THICKFRAME : 0);
      RefreshFrame(target.window);
      // The third child is the host's size box in a document's corner.
      HWND third = NextSibling(NextSibling(GetWindow(target.window, GW_CHILD)));
      if (third != nullptr) ShowWindow(third, fields.on ? SW_SHOW : SW_HIDE);
    }
    resultText.SetSwitch(fields.on);
  });
}

void RemoveAppMenuFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const NameAndSwitch fields(parameter);
    if (HWND frame = GetActiveWindow()) {
      HMENU menu = GetMenu(frame);
      // From the right end, so that removing keeps the positions still to
      // come. Plain commands and untitled items stay on the bar.
      for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        if (GetSubMenu(menu, position) == nullptr) continue;
        char text[256] = "";
        GetMenuStringA(menu, position, text, 255, MF_BYPOSITION);
        if (text[0] != 0) RemoveMenu(menu, position, MF_BYPOSITION);
      }
      // RemoveMenu alone leaves the old bar on screen.
      if (menu != nullptr) SendMessageA(frame, WM_NCACTIVATE, FALSE, 0);
    }
    // There is no way back to the removed menus; the switch only answers.
    resultText.SetSwitch(fields.on);
  });
}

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

void RemoveStatusbarFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const HandleField<kWindowNameLimit> ignored(parameter, 1);
    HWND frame = GetActiveWindow();
    HWND first = frame != nullptr ? GetWindow(frame, GW_CHILD) : nullptr;
    // The first child is the MDI client and is never the status bar.
    HWND candidate = NextSibling(first);
    if (candidate == nullptr) return;
    resultText.Set("0");
    char name[20] = "";
    int nameLength = 0;
    for (; candidate != nullptr; candidate = GetWindow(candidate, GW_HWNDNEXT)) {
      name[0] = 0;
      nameLength = GetClassNameA(candidate, name, sizeof name);
      // Reversed on purpose: a class name that is part of the status bar's,
      // such as the 16-bit "msctls_statusbar", matches too.
      if (std::strstr("msctls_statusbar32", name) != nullptr) break;
    }
    if (candidate == nullptr || nameLength <= 0) return;
    ShowWindow(candidate, SW_HIDE);
    RECT rect;
    GetWindowRect(frame, &rect);
    POINT corner = {rect.right, rect.bottom};
    ScreenToClient(frame, &corner);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int border = GetSystemMetrics(SM_CYFRAME);
    // Twice, the second time a pixel lower: the host lays its client area
    // out again only when the size really changes.
    SetWindowPos(frame, nullptr, 0, 0, corner.x + border, corner.y + 2 * caption - 1, SWP_NOMOVE);
    SetWindowPos(frame, nullptr, 0, 0, corner.x + border, corner.y + 2 * caption - 2, SWP_NOMOVE);
  });
}
