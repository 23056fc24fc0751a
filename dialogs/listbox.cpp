// Movara-Listbox (a captioned list with a label and two buttons) and the
// caption-less pop-up lists Movara-Listbox2 (Enter or a double-click picks)
// and Movara-Listbox3 (the first selection picks), which lay themselves over
// a host document window like a drop-down.
#include "dialogs/framework.h"
#include "dialogs/popup.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

// Listbox3's escape flag, kept for the process: an Escape that reached one
// pop-up still counts in the next, until a list notification other than a
// selection change clears it. The list's focus notifications clear it at
// the start and the end of every pop-up.
bool gListbox3Escape = false;

// Appends entry `index` of `list` whole, however long: no buffer of ours
// limits an entry. False when there was no room for it.
bool AppendListEntry(TextBuffer* result, HWND list, LRESULT index) {
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return true;
  TextBuffer entry;
  if (!entry.Reserve(static_cast<size_t>(length) + 1)) return false;
  const LRESULT copied =
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.data()));
  if (copied == LB_ERR) return true;
  return result->Append(entry.data(), static_cast<size_t>(copied < length ? copied : length));
}

// Ends with `prefix` and the selected entry (nothing after the prefix when
// none is selected). An entry that finds no room is no answer: "#0".
void EndWithSelectedEntry(HWND dialog, const char* prefix) {
  HWND list = GetDlgItem(dialog, IDC_LIST);
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  TextBuffer* result = StartResult(dialog, prefix);
  if (result == nullptr) return;
  if (index != LB_ERR && !AppendListEntry(result, list, index)) {
    EndCancelled(dialog);
    return;
  }
  EndWithComposedResult(dialog);
}

// The pop-ups answer the entry alone; with nothing selected (an empty list,
// or Listbox3 before any pick) there is nothing to answer: "#0".
void PickFromPopup(HWND dialog) {
  if (SendDlgItemMessageA(dialog, IDC_LIST, LB_GETCURSEL, 0, 0) == LB_ERR) {
    EndCancelled(dialog);
  } else {
    EndWithSelectedEntry(dialog, "");
  }
}

void ShowListbox(HWND dialog, const DialogRequest* request) {
  HWND list = GetDlgItem(dialog, IDC_LIST);
  // Label and entries may be as long as the parameter text itself.
  SetDlgItemTextA(dialog, IDC_USER_LABEL, HeldField(request, 1).text());
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const HeldField entries(request, 2);
  FillListFromLines(list, entries.text(), entries.length());
  RequestFields captions(request, kDialogFieldLimit);
  SetWindowTextA(dialog, captions.Field(3));
  SetDlgItemTextA(dialog, IDC_BUTTON1, captions.Field(4));
  SetDlgItemTextA(dialog, IDC_BUTTON2, captions.Field(5));
  SetFocus(list);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

INT_PTR CALLBACK ListboxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowListbox(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      // The list's notifications carry their code in the high word.
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_BUTTON1: EndWithSelectedEntry(dialog, "#1|"); break;
        case IDC_BUTTON2: EndWithResult(dialog, "#2|"); break;
        case IDC_LIST:
          if (HIWORD(wParam) == LBN_DBLCLK) EndWithSelectedEntry(dialog, "#1|");
          break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

// Both pop-ups: the entries, and the place over the target document when
// the script gives one. Without a target or with a field left empty the
// pop-up keeps its template's size and place.
HWND ShowPopupList(HWND dialog, const DialogRequest* request) {
  HWND list = GetDlgItem(dialog, IDC_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  FillListFromText(list, HeldField(request, 2).text());
  const PopupLayout layout = LayOutPopupOverTarget(request, 3, PopupKind::kList, 0);
  if (layout.overTarget) {
    PlaceWindow(dialog, layout.popup, SWP_SHOWWINDOW);
    PlaceWindow(list, layout.list, SWP_NOMOVE);
  }
  return list;
}

INT_PTR CALLBACK Listbox2Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = ShowPopupList(dialog, BeginRequest(dialog, lParam));
      SetFocus(list);
      SendMessageA(list, LB_SETCURSEL, 0, 0);
      break;
    }
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: PickFromPopup(dialog); break;
        case IDC_LIST:
          if (HIWORD(wParam) == LBN_DBLCLK) PickFromPopup(dialog);
          break;
        case IDCANCEL: EndCancelled(dialog); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

// Starts with nothing selected and no focus set, so that the first
// selection change is the user's pick.
INT_PTR CALLBACK Listbox3Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowPopupList(dialog, BeginRequest(dialog, lParam));
      break;
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Only a key sent to the pop-up window itself arrives here. The dialog
      // manager turns an Escape pressed in the list into IDCANCEL, and its
      // release stays with the list.
      if (wParam == VK_ESCAPE) gListbox3Escape = true;
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: PickFromPopup(dialog); break;
        case IDC_LIST:
          if (HIWORD(wParam) != LBN_SELCHANGE) {
            gListbox3Escape = false;
          } else if (gListbox3Escape) {
            // The flag stays set.
            EndCancelled(dialog);
          } else {
            PickFromPopup(dialog);
          }
          break;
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

void ListboxFunction(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_LISTBOX, ListboxProcedure, kLargeRequest, kConvertResult);
}

void Listbox2Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_LISTBOX2, Listbox2Procedure, kLargeRequest, kConvertResult);
}

void Listbox3Function(HostHandle parameter, HostHandle result) {
  RunDialogFunction(parameter, result, IDD_LISTBOX3, Listbox3Procedure, kLargeRequest, kConvertResult);
}
