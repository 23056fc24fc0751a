// Movara-RemoveTitleBar, Movara-RemoveScrollBar, Movara-RemoveResize,
// Movara-RemoveAppMenu, Movara-RemoveStatusbar and Movara-CloseBox: the
// host's window furniture (title bars, scroll bars, sizing borders, the menu
// bar's pull-down menus, the status bar, a document window's close box)
// stripped or given back.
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

// The target's first child: the one the lookup found with the host's
// frame, else a document's own.
HWND FirstChild(const WindowTarget& target) {
  if (target.firstChild != nullptr) return target.firstChild;
  return target.window != nullptr ? GetWindow(target.window, GW_CHILD) : nullptr;
}

// The substitute identifier a greyed Close item carries, so that the host's
// own SC_CLOSE handling no longer finds it; the next call finds it here.
constexpr UINT kGreyedCloseId = 0xFFFFFFF6u;

bool ReadCloseItemState(HMENU menu, UINT id, MENUITEMINFOA* item) {
  ZeroMemory(item, sizeof *item);
  item->cbSize = sizeof *item;
  item->fMask = MIIM_STATE;
  return GetMenuItemInfoA(menu, id, FALSE, item) != FALSE;
}

// Greys an enabled Close item under the substitute identifier, or gives a
// greyed one back its SC_CLOSE. Answers which identifier it was found under.
const char* ToggleCloseItem(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  MENUITEMINFOA item;
  UINT current = SC_CLOSE;
  const char* branch = "0";
  if (!ReadCloseItemState(menu, SC_CLOSE, &item)) {
    current = kGreyedCloseId;
    branch = "1";
    if (!ReadCloseItemState(menu, kGreyedCloseId, &item)) return nullptr;
  }
  const bool greyed = (item.fState & MFS_GRAYED) == MFS_GRAYED;
  const UINT next = greyed ? SC_CLOSE : kGreyedCloseId;
  item.wID = next;
  item.fMask = MIIM_ID;
  if (!SetMenuItemInfoA(menu, current, FALSE, &item)) return nullptr;
  item.fState = greyed ? (item.fState & ~MFS_GRAYED) : (item.fState | MFS_GRAYED);
  item.fMask = MIIM_STATE;
  SetMenuItemInfoA(menu, next, FALSE, &item);
  // The caption shows the old close box until it is drawn anew.
  SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
  return branch;
}

}  // namespace

void RemoveTitleBarFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const NameAndSwitch fields(parameter);
    const WindowTarget target = FindNamedTarget(fields.name.text, fields.name.length, MainFrame::kHostFrame);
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
    const WindowTarget target = FindNamedTarget(fields.name.text, fields.name.length, MainFrame::kHostFrame);
    HWND child = FirstChild(target);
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
    const WindowTarget target = FindNamedTarget(fields.name.text, fields.name.length, MainFrame::kHostFrame);
    if (target.window != nullptr) {
      ChangeStyle(target.window, fields.on ? 0 : WS_THICKFRAME, fields.on ? WS_THICKFRAME : 0);
      RefreshFrame(target.window);
      // The third child is the host's size box in a document's corner.
      HWND third = NextSibling(NextSibling(FirstChild(target)));
      if (third != nullptr) ShowWindow(third, fields.on ? SW_SHOW : SW_HIDE);
    }
    resultText.SetSwitch(fields.on);
  });
}

void RemoveAppMenuFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const NameAndSwitch fields(parameter);
    if (HWND frame = FindHostFrame().frame) {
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

void RemoveStatusbarFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const HandleField<kWindowNameLimit> ignored(parameter, 1);
    const FrameWindows host = FindHostFrame();
    HWND frame = host.frame;
    // The first child is the MDI client and is never the status bar.
    HWND candidate = NextSibling(host.firstChild);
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

void CloseBoxFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const HandleField<kWindowNameLimit> name(parameter, 1);
    HWND window = FindDocumentToActOn(name.text, static_cast<size_t>(name.length));
    if (window == nullptr) {
      resultText.write = false;
      return;
    }
    if (const char* branch = ToggleCloseItem(window)) resultText.Set(branch);
  });
}
