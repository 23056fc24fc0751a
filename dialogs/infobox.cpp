// Movara-InfoBox1..3: a message and one to three buttons whose captions the
// caller gives; the answer names the button.
#include "dialogs/framework.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

void ShowInfoBox(HWND dialog, const DialogRequest* request) {
  RequestFields fields(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_MESSAGE, fields.Field(1));
  SetDlgItemTextA(dialog, IDC_BUTTON1, fields.Field(2));
  // One procedure for three templates: a caption goes only where the
  // template has the button.
  if (IsWindow(GetDlgItem(dialog, IDC_BUTTON2))) SetDlgItemTextA(dialog, IDC_BUTTON2, fields.Field(3));
  if (IsWindow(GetDlgItem(dialog, IDC_BUTTON3))) SetDlgItemTextA(dialog, IDC_BUTTON3, fields.Field(4));
  SetFocus(GetDlgItem(dialog, IDC_BUTTON1));
}

INT_PTR CALLBACK InfoBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowInfoBox(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // The whole wParam: only clicks match. No bar after the code, and
      // IDOK is no answer here.
      switch (wParam) {
        case IDC_BUTTON1: EndWithResult(dialog, "#1"); break;
        case IDC_BUTTON2: EndWithResult(dialog, "#2"); break;
        case IDC_BUTTON3: EndWithResult(dialog, "#3"); break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

void RunInfoBox(HostHandle parameter, HostHandle result, int templateId) {
  RunDialogFunction(parameter, result, templateId, InfoBoxProcedure, kStandardRequest, kKeepResult);
}

}  // namespace

void InfoBox1Function(HostHandle parameter, HostHandle result) { RunInfoBox(parameter, result, IDD_INFOBOX1); }
void InfoBox2Function(HostHandle parameter, HostHandle result) { RunInfoBox(parameter, result, IDD_INFOBOX2); }
void InfoBox3Function(HostHandle parameter, HostHandle result) { RunInfoBox(parameter, result, IDD_INFOBOX3); }
