// Movara-PasswBox .. PasswBox4: a password alone, a typed user name and a
// password, a user chosen from a list and a password, and three entries
// under labels of the caller's. Nothing typed is checked here: every entry
// goes back to the script, which decides.
//
// What the user types passes through our hands only inside the framework's
// answer (a TextBuffer) and its control-text buffer, both wiped before they
// are released; no procedure here keeps a copy.
#include "dialogs/framework.h"
#include "host/fields.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

void ShowPasswBox(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(1));
  SetWindowTextA(dialog, fields.Field(2));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(4));
  SetFocus(GetDlgItem(dialog, IDC_EDIT));
}

INT_PTR CALLBACK PasswBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowPasswBox(dialog, BeginRequest(dialog, lParam));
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

void ShowPasswBox2(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_USER_LABEL, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(2));
  SetWindowTextA(dialog, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(5));
  SetFocus(GetDlgItem(dialog, IDC_USERNAME));
}

INT_PTR CALLBACK PasswBox2Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowPasswBox2(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // The password first, the user name second: scripts read them in
      // this order.
      switch (wParam) {
        case IDOK:
        case IDC_BUTTON1: EndWithControlTexts(dialog, "#1|", {IDC_EDIT, IDC_USERNAME}); break;
        case IDC_BUTTON2: EndWithControlTexts(dialog, "#2|", {IDC_EDIT, IDC_USERNAME}); break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

void ShowPasswBox3(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_USER_LABEL, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(2));
  HWND users = GetDlgItem(dialog, IDC_COMBO);
  SendMessageA(users, CB_RESETCONTENT, 0, 0);
  FillComboFromText(users, fields.Field(3));
  SetWindowTextA(dialog, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(5));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(6));
  SetFocus(users);
}

INT_PTR CALLBACK PasswBox3Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowPasswBox3(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // The user name first (empty when none was chosen), then the password.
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

void ShowPasswBox4(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_PASSWORD_TOP, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_PASSWORD_LABEL1, fields.Field(2));
  SetDlgItemTextA(dialog, IDC_PASSWORD_LABEL2, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_PASSWORD_LABEL3, fields.Field(4));
  SetWindowTextA(dialog, fields.Field(5));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(6));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(7));
  SetFocus(GetDlgItem(dialog, IDC_EDIT));
}

// One procedure for the masked and the clear template.
INT_PTR CALLBACK PasswBox4Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowPasswBox4(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // Two entries that differ are handed back as typed: the script
      // compares them.
      switch (wParam) {
        case IDOK:
        case IDC_BUTTON1: EndWithControlTexts(dialog, "#1|", {IDC_EDIT, IDC_PASSWORD2, IDC_PASSWORD3}); break;
        case IDC_BUTTON2: EndWithControlTexts(dialog, "#2|", {IDC_EDIT, IDC_PASSWORD2, IDC_PASSWORD3}); break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

// Any text in field 8 masks the three entries; without one they show in
// clear, as the caller asked.
int ChoosePasswBox4Template(HostHandle parameter) {
  const HandleField<kDialogFieldLimit> masking(parameter, 8);
  return masking.length > 0 ? IDD_PASSWBOX4_MASKED : IDD_PASSWBOX4_CLEAR;
}

}  // namespace

void PasswBoxFunction(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_PASSWBOX, PasswBoxProcedure, kStandardRequest, kConvertResult);
}

void PasswBox2Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_PASSWBOX2, PasswBox2Procedure, kStandardRequest, kConvertResult);
}

void PasswBox3Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_PASSWBOX3, PasswBox3Procedure, kStandardRequest, kConvertResult);
}

void PasswBox4Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, ChoosePasswBox4Template, PasswBox4Procedure, kStandardRequest,
                    kConvertResult);
}
