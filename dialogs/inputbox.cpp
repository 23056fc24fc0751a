// Movara-InputBox (a prompt and one entry line) and Movara-InputBox2 (a
// sorted drop-down list of choices and a multi-line entry field).
#include "dialogs/entry_procedure.h"
#include "dialogs/framework.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

void ShowInputBox(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(1));
  // The second field is the window caption here, while InputBox2 takes its caption from the first
  // field.
  SetWindowTextA(dialog, fields.Field(2));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_EDIT, fields.Field(5));
  // Focus goes to the entry, which already holds the text from field 5.
  SetFocus(GetDlgItem(dialog, IDC_EDIT));
}

void ShowInputBox2(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kLargeDialogFieldLimit);
  SetWindowTextA(dialog, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(2));
  HWND combo = GetDlgItem(dialog, IDC_COMBO);
  // Emptied first, so the combo holds only the lines of field 3.
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  FillComboFromText(combo, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_LABEL, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(5));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(6));
  SetDlgItemTextA(dialog, IDC_EDIT, fields.Field(7));
  // Focus starts on the choices, not on the entry field.
  SetFocus(combo);
}

}  // namespace

void InputBoxFunction(HostHandle parameter, HostHandle result) {
  // IDC_EDIT names the control read for the answer, as IDC_COMBO and IDC_EDIT do, in order, for
  // InputBox2 below.
  RunDialogFunction(parameter, result, IDD_INPUTBOX, EntryProcedure<ShowInputBox, IDC_EDIT>, kStandardRequest,
                    kConvertResult);
}

void InputBox2Function(HostHandle parameter, HostHandle result) {
  // The chosen item (empty when none), then the typed text.
  RunDialogFunction(parameter, result, IDD_INPUTBOX2, EntryProcedure<ShowInputBox2, IDC_COMBO, IDC_EDIT>,
                    kLargeRequest, kConvertResult);
}
