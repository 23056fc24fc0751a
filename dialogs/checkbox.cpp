// Movara-Checkbox (a captioned dialog: a label, the check list and two
// buttons) and Movara-Checkbox2 (a bare pop-up over a host document window:
// the check list above two buttons side by side). Both answer with the
// entries the user left ticked.
#include <windows.h>
#include <commctrl.h>

#include "dialogs/checklist.h"
#include "dialogs/framework.h"
#include "dialogs/popup.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

// A window's outer size, as a rectangle at the origin.
RECT OuterSize(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  OffsetRect(&rect, -rect.left, -rect.top);
  return rect;
}

void FillCheckList(HWND list, const DialogRequest* request, int16_t entriesField, int16_t ticksField) {
  if (list == nullptr) return;
  const HeldField entries(request, entriesField);
  const HeldField ticks(request, ticksField);
  const size_t entriesLength = static_cast<size_t>(entries.length());
  const size_t ticksLength = static_cast<size_t>(ticks.length());
  // A list view that draws while it is filled repaints and rescales its
  // scroll bar for every item: thousands of entries took many seconds.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  FillCheckListFromText(list, entries.text(), entriesLength);
  if (ticksLength != 0) {
    TickedEntries ticked;
    if (ticked.Find(entries.text(), entriesLength, ticks.text(), ticksLength)) {
      ticked.TickIn(list);
    } else {
      CheckListedItems(list, ticks.text(), ticksLength);
    }
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// "#1|" and every ticked item's text followed by a bar, or "#1|0" when none
// is ticked. Texts are whole, however long.
void EndWithTickedItems(HWND dialog) {
  TextBuffer* result = StartResult(dialog, "#1|");
  if (result == nullptr) return;
  HWND list = GetDlgItem(dialog, IDC_CHECKLIST);
  bool ticked = false;
  // The count is asked anew for every item, as the list may change under us.
  for (int item = 0; item < static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); ++item) {
    if (!IsItemTicked(list, item)) continue;
    AppendItemText(list, item, result);
    result->Append("|", 1);
    ticked = true;
  }
  if (!ticked) result->Append("0", 1);
  EndWithComposedResult(dialog);
}

void ShowCheckbox(HWND dialog, const DialogRequest* request) {
  SetDlgItemTextA(dialog, IDC_USER_LABEL, HeldField(request, 1).text());
  RequestFields captions(request, kDialogFieldLimit);
  SetWindowTextA(dialog, captions.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON1, captions.Field(4));
  SetDlgItemTextA(dialog, IDC_BUTTON2, captions.Field(5));
  // The outer size as margins of the client area: the frame and caption
  // come off the right and bottom margins.
  const RECT outer = OuterSize(dialog);
  const RECT place = {12, 30, outer.right - 20, outer.bottom - 83};
  FillCheckList(CheckList::Create(dialog, place), request, 2, 6);
}

void ShowCheckbox2(HWND dialog, const DialogRequest* request) {
  HWND first = GetDlgItem(dialog, IDC_BUTTON1);
  HWND second = GetDlgItem(dialog, IDC_BUTTON2);
  const PopupLayout layout = LayOutPopupOverTarget(request, 6, PopupKind::kCheckList, OuterSize(first).bottom);
  const PopupEdges& start = layout.listAtStart;
  HWND list = CheckList::Create(dialog, RECT{start.left, start.top, start.right, start.bottom});
  RequestFields captions(request, kDialogFieldLimit);
  SetDlgItemTextA(dialog, IDC_BUTTON1, captions.Field(2));
  SetDlgItemTextA(dialog, IDC_BUTTON2, captions.Field(3));
  FillCheckList(list, request, 4, 5);
  if (layout.overTarget) {
    PlaceWindow(list, layout.list, SWP_NOMOVE);
    PlaceWindow(first, layout.first, SWP_SHOWWINDOW);
    PlaceWindow(second, layout.second, SWP_SHOWWINDOW);
    PlaceWindow(dialog, layout.popup, SWP_SHOWWINDOW);
  }
  SendMessageA(list, LVM_SETSELECTIONMARK, 0, 0);
  SetFocus(list);
}

// Both check list dialogs: shown by `Show`, answered alike.
template <void (*Show)(HWND, const DialogRequest*)>
INT_PTR CALLBACK CheckListProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Show(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_BUTTON1: EndWithTickedItems(dialog); break;
        case IDC_BUTTON2: EndWithResult(dialog, "#2|"); break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    case WM_DESTROY:
      CheckList::Destroy(dialog);
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void CheckboxFunction(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_CHECKBOX, CheckListProcedure<ShowCheckbox>, kLargeRequest, kConvertResult);
}

void Checkbox2Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_CHECKBOX2, CheckListProcedure<ShowCheckbox2>, kLargeRequest, kConvertResult);
}
