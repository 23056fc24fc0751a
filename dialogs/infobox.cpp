// Movara-InfoBox1..3: a message and one to three buttons whose captions the
// caller gives; the answer names the button.
#include <iterator>

#include "dialogs/framework.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

constexpr uint32_t kFieldLimit = 250;

void ShowInfoBox(HWND dialog, const char* request) {
  RequestFields fields(request, kFieldLimit);
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(2));
  // One procedure for three templates: a caption goes only where the
  // template has the button.
  if (IsWindow(GetDlgItem(dialog, IDC_BUTTON2))) SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(3));
  if (IsWindow(GetDlgItem(dialog, IDC_BUTTON3))) SetDlgItemTextA(dialog, IDC_BUTTON3, fields.Field(4));
  SetFocus(GetDlgItem(dialog, IDC_BUTTON1));
}

// No bar after the code, and IDOK is no answer here.
constexpr DialogAnswer kAnswers[] = {{IDC_BUTTON1, "#1"}, {IDC_BUTTON2, "#2"}, {IDC_BUTTON3, "#3"}};
constexpr DialogForm kInfoBoxForm = {ShowInfoBox, kAnswers, std::size(kAnswers), nullptr, 0};

INT_PTR CALLBACK InfoBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return FollowDialogConventions(kInfoBoxForm, dialog, message, wParam, lParam);
}

void RunInfoBox(HostHandle parameter, HostHandle result, int templateId) {
  RunDialogFunction(parameter, result, templateId, InfoBoxProcedure, kStandardRequest, kKeepResult,
                    kInfoBoxForm.LongestAnswer());
}

}  // namespace

void InfoBox1Function(HostHandle parameter, HostHandle result) { RunInfoBox(parameter, result, IDD_INFOBOX1); }
void InfoBox2Function(HostHandle parameter, HostHandle result) { RunInfoBox(parameter, result, IDD_INFOBOX2); }
void InfoBox3Function(HostHandle parameter, HostHandle result) { RunInfoBox(parameter, result, IDD_INFOBOX3); }
