// Movara-PasswBox .. PasswBox4: a password alone, a typed user name and a
// password, a user chosen from a list and a password, and three entries
// under labels of the caller's. Nothing typed is checked here: every entry
// goes back to the script, which decides.
//
// What the user types passes through our hands only inside the framework's
// result (a TextBuffer) and its control-text buffer, both wiped before they
// are released; no procedure here keeps a copy.
#include "dialogs/entry_procedure.h"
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

void ShowPasswBox2(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_USER_LABEL, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(2));
  SetWindowTextA(dialog, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(5));
  SetFocus(GetDlgItem(dialog, IDC_USERNAME));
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

// Any text in field 8 masks the three entries; without one they show in
// clear, as the caller asked.
int ChoosePasswBox4Template(HostHandle parameter) {
  const HandleField<kDialogFieldLimit> masking(parameter, 8);
  return masking.length > 0 ? IDD_PASSWBOX4_MASKED : IDD_PASSWBOX4_CLEAR;
}

}  // namespace

void PasswBoxFunction(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_PASSWBOX, EntryProcedure<ShowPasswBox, IDC_EDIT>, kStandardRequest,
                    kConvertResult);
}

void PasswBox2Function(HostHandle parameter, HostHandle result) {
  // The password first, the user name second: scripts read them in this
  // order.
  RunDialogFunction(parameter, result, IDD_PASSWBOX2, EntryProcedure<ShowPasswBox2, IDC_EDIT, IDC_USERNAME>,
                    kStandardRequest, kConvertResult);
}

void PasswBox3Function(HostHandle parameter, HostHandle result) {
  // The user name first (empty when none was chosen), then the password.
  RunDialogFunction(parameter, result, IDD_PASSWBOX3, EntryProcedure<ShowPasswBox3, IDC_COMBO, IDC_EDIT>,
                    kStandardRequest, kConvertResult);
}

void PasswBox4Function(HostHandle parameter, HostHandle result) {
  // One procedure for the masked and the clear template. Two entries that
  // differ are handed back as typed: the script compares them.
  RunDialogFunction(parameter, result, ChoosePasswBox4Template,
                    EntryProcedure<ShowPasswBox4, IDC_EDIT, IDC_PASSWORD2, IDC_PASSWORD3>, kStandardRequest,
                    kConvertResult);
}
