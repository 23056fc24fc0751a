// Movara-MoveWindow, Movara-CenterWindow, Movara-SizeWindow,
// Movara-MoveFM, Movara-MinimizeWindow, Movara-MaximizeWindow and
// Movara-RenameWindow: where the host's windows stand, how large they are,
// whether they are shown minimised or maximised, and what their titles say.
#include <windows.h>

#include "host/fields.h"
#include "host/limits.h"
#include "host/functions.h"
#include "windows/lookup.h"
#include "windows/result.h"

namespace {

// The document window a function that takes only a name acts on.
template <uint32_t Limit>
HWND DocumentToActOn(const HandleField<Limit>& name) {
  return FindDocumentToActOn(name.text, static_cast<size_t>(name.length));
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
    HWND frame = FindHostFrame().frame;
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
  ShowByName(parameter, result, MainFrame::kHostFrame, SW_SHOW, SW_MINIMIZE);
}

void MaximizeWindowFunction(HostHandle parameter, HostHandle result) {
  // The switch reads the other way round here: 0 maximises, 1 restores.
  ShowByName(parameter, result, MainFrame::kHostFrameClass, SW_RESTORE, SW_SHOWMAXIMIZED);
}
