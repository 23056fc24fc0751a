// The procedure of every dialog that hands back what was typed or chosen
// in its controls (the input and password boxes): `Show` fills the dialog
// from its request and sets the focus; both buttons answer with the texts
// of `Controls`, in that order, after "#1|" or "#2|".
#pragma once

#include <windows.h>

#include "dialogs/framework.h"
#include "resources/resource.h"

template <void (*Show)(HWND, const DialogRequest*), int... Controls>
INT_PTR CALLBACK EntryProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Show(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // The whole wParam: an edit's or a combo box's notifications carry a
      // code in the high word and match nothing.
      switch (wParam) {
        case IDOK:
        case IDC_BUTTON1: EndWithControlTexts(dialog, "#1|", {Controls...}); break;
        case IDC_BUTTON2: EndWithControlTexts(dialog, "#2|", {Controls...}); break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}
