// Movara-InputBox (a prompt and one entry line) and Movara-InputBox2 (a
// sorted drop-down list of choices and a multi-line entry field).
#include "dialogs/framework.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

void ShowInputBox(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(1));
  SetWindowTextA(dialog, fields.Field(2));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_EDIT, fields.Field(5));
  SetFocus(GetDlgItem(dialog, IDC_EDIT));
}

INT_PTR CALLBACK InputBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowInputBox(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // The whole wParam: an edit's notifications carry a code in the high
      // word and match nothing.
      switch (wParam) {
        case IDOK:
        case IDC_BUTTON1: EndWithControlTexts(dialog, "#1|", {IDC_EDIT}); break;
        case IDC_BUTTON2: EndWithControlTexts(dialog, "#2|", {IDC_EDIT}); break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

void ShowInputBox2(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kLargeDialogFieldLimit);
  SetWindowTextA(dialog, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(2));
  HWND combo = GetDlgItem(dialog, IDC_COMBO);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  FillComboFromText(combo, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_LABEL, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(5));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(6));
  SetDlgItemTextA(dialog, IDC_EDIT, fields.Field(7));
  SetFocus(combo);
}

INT_PTR CALLBACK InputBox2Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowInputBox2(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // The chosen item (empty when none), then the typed text.
      switch (wParam) {
        case IDOK:
        case IDC_BUTTON1: EndWithControlTexts(dialog, "#1|", {IDC_COMBO, IDC_EDIT}); break;
        case IDC_BUTTON2: EndWithControlTexts(dialog, "#2|", {IDC_COMBO, IDC_EDIT}); break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void InputBoxFunction(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_INPUTBOX, InputBoxProcedure, kStandardRequest, kConvertResult);
}

void InputBox2Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_INPUTBOX2, InputBox2Procedure, kLargeRequest, kConvertResult);
}
