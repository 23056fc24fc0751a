// Moving, sizing, centring, minimising, maximising and renaming the host's
// windows, and switching a document window's close box.
#include <windows.h>

#include "host/fields.h"
#include "host/limits.h"
#include "host/functions.h"
#include "windows/lookup.h"
#include "windows/result.h"

namespace {

// The substitute identifier a greyed Close item carries, so that the host's
// own SC_CLOSE handling no longer finds it; the next call finds it here.
constexpr UINT kGreyedCloseId = 0xFFFFFFF6u;

template <uint32_t Limit>
HWND DocumentToActOn(const HandleField<Limit>& name) {
  return FindDocumentToActOn(name.text, static_cast<size_t>(name.length));
}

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

void ShowByName(HostHandle parameter, HostHandle result, MainFrame mainFrame, int showOn, int showOff) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const NameAndSwitch fields(parameter);
    const WindowTarget target = FindNamedTarget(fields.name.text, fields.name.length, mainFrame);
    if (target.window != nullptr) ShowWindow(target.window, fields.on ? showOn : showOff);
    if (target.found) resultText.SetSwitch(fields.on);
  });
}

}  // namespace

void MoveWindowFunction(HostHandle parameter, HostHandle) {
  const HandleField<kWindowNameLimit> name(parameter, 1);
  const HandleField<kNumberFieldLimit> x(parameter, 2);
  const HandleField<kNumberFieldLimit> y(parameter, 3);
  HWND window = DocumentToActOn(name);
  if (window == nullptr) return;
  ShowWindow(window, SW_SHOWNORMAL);
  SetWindowPos(window, nullptr, ReadNumber(x.text), ReadNumber(y.text), 0, 0, SWP_NOSIZE);
  ShowWindow(window, SW_SHOWNORMAL);
}

void CenterWindowFunction(HostHandle parameter, HostHandle) {
  const HandleField<kWindowNameLimit> name(parameter, 1);
  HWND window = DocumentToActOn(name);
  if (window == nullptr) return;
  HWND reference = GetParent(window);
  if (reference == nullptr) reference = GetDesktopWindow();
  RECT outer;
  RECT inner;
  GetWindowRect(reference, &outer);
  GetWindowRect(window, &inner);
  // Measured on the MDI client's outer rectangle, placed from its client
  // origin: scripts have centred their windows this way all along.
  const int x = ((outer.right - outer.left) - (inner.right - inner.left)) / 2;
  const int y = ((outer.bottom - outer.top) - (inner.bottom - inner.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE);
  ShowWindow(window, SW_SHOWNORMAL);
}

void SizeWindowFunction(HostHandle parameter, HostHandle) {
  const HandleField<kWindowNameLimit> name(parameter, 1);
  const HandleField<kNumberFieldLimit> width(parameter, 2);
  const HandleField<kNumberFieldLimit> height(parameter, 3);
  HWND window = DocumentToActOn(name);
  if (window == nullptr) return;
  SetWindowPos(window, nullptr, 0, 0, ReadNumber(width.text), ReadNumber(height.text), SWP_NOMOVE);
  ShowWindow(window, SW_SHOWNORMAL);
}

void CloseBoxFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const HandleField<kWindowNameLimit> name(parameter, 1);
    HWND window = DocumentToActOn(name);
    if (window == nullptr) {
      resultText.write = false;
      return;
    }
    if (const char* branch = ToggleCloseItem(window)) resultText.Set(branch);
  });
}

void RenameWindowFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const int32_t size = HostGetHandleSize(parameter);
    if (size < 1 || size > kLargestParameter) return;
    const HandleField<kLongNameLimit> name(parameter, 1);
    const HandleField<kLongNameLimit> title(parameter, 2);
    // With no title holding the name this is the backmost document window.
    HWND window = FindHostDocumentWindow(name.text, static_cast<size_t>(name.length));
    if (window != nullptr) SetWindowTextA(window, title.text);
    resultText.Set("<<OK>>");
  });
}

void MoveFMFunction(HostHandle parameter, HostHandle result) {
  WriteResultWithParameterLocked(parameter, result, [&](WindowResult& resultText) {
    const HandleField<kNumberFieldLimit> x(parameter, 1);
    const HandleField<kNumberFieldLimit> y(parameter, 2);
    const HandleField<kNumberFieldLimit> width(parameter, 3);
    const HandleField<kNumberFieldLimit> height(parameter, 4);
    HWND frame = GetActiveWindow();
    if (frame == nullptr) {
      // No frame, no rectangle: an empty one rather than made-up numbers.
      resultText.Set("0|0|0|0");
      return;
    }
    // Only a fourth field makes it a move: shorter parameters just ask.
    if (height.length > 0) {
      ShowWindow(frame, SW_SHOWNORMAL);
      SetWindowPos(frame, nullptr, ReadNumber(x.text), ReadNumber(y.text), ReadNumber(width.text),
                   ReadNumber(height.text), SWP_SHOWWINDOW);
    }
    RECT rect;
    GetWindowRect(frame, &rect);
    wsprintfA(resultText.text, "%d|%d|%d|%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
              static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top));
  });
}

void MinimizeWindowFunction(HostHandle parameter, HostHandle result) {
  ShowByName(parameter, result, MainFrame::kActiveWindow, SW_SHOW, SW_MINIMIZE);
}

void MaximizeWindowFunction(HostHandle parameter, HostHandle result) {
  // The switch reads the other way round here: 0 maximises, 1 restores.
  ShowByName(parameter, result, MainFrame::kHostFrameClass, SW_RESTORE, SW_SHOWMAXIMIZED);
}
