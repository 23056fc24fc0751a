// Movara-InputBox (a prompt and one entry line) and Movara-InputBox2 (a
// sorted drop-down list of choices and a multi-line entry field).
#include <iterator>

#include "dialogs/framework.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

constexpr DialogAnswer kAnswers[] = {{IDOK, "#1|"}, {IDC_BUTTON1, "#1|"}, {IDC_BUTTON2, "#2|"}};

void ShowInputBox(HWND dialog, const char* request) {
  RequestFields fields(request, 250);
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(1));
  SetWindowTextA(dialog, fields.Field(2));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(4));
  SetDlgItemTextA(dialog, IDC_EDIT, fields.Field(5));
  SetFocus(GetDlgItem(dialog, IDC_EDIT));
}

constexpr int kInputBoxReturns[] = {IDC_EDIT};
constexpr DialogForm kInputBoxForm = {ShowInputBox, kAnswers, std::size(kAnswers), kInputBoxReturns, std::size(kInputBoxReturns)};

INT_PTR CALLBACK InputBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return FollowDialogConventions(kInputBoxForm, dialog, message, wParam, lParam);
}

void ShowInputBox2(HWND dialog, const char* request) {
  RequestFields fields(request, 32000);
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

// The chosen item (empty when none), then the typed text.
constexpr int kInputBox2Returns[] = {IDC_COMBO, IDC_EDIT};
constexpr DialogForm kInputBox2Form = {ShowInputBox2, kAnswers, std::size(kAnswers), kInputBox2Returns, std::size(kInputBox2Returns)};

INT_PTR CALLBACK InputBox2Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return FollowDialogConventions(kInputBox2Form, dialog, message, wParam, lParam);
}

static_assert(kInputBoxForm.LongestAnswer() == 252, "prefix and one control text");
static_assert(kInputBox2Form.LongestAnswer() == 502, "prefix, two control texts and a bar");

}  // namespace

void InputBoxFunction(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_INPUTBOX, InputBoxProcedure, kStandardRequest, kConvertResult,
                    kInputBoxForm.LongestAnswer());
}

void InputBox2Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_INPUTBOX2, InputBox2Procedure, kLargeRequest, kConvertResult,
                    kInputBox2Form.LongestAnswer());
}
