// Snapshots of a dialog: the window's own state, then each control's, with
// the items of its lists read through the control's own messages.
#include "hostsim/snapshot.h"

#include <commctrl.h>

#include "hostsim/frame.h"
#include "hostsim/window_text.h"

namespace {

// Asks for the length, then copies into a buffer one longer for the terminator. A negative answer,
// such as an error, or a zero length gives an empty string. Example: length 5 gives a 6-byte
// buffer, 5 bytes copied, and "abcde".
std::string ItemText(HWND control, UINT lengthMessage, UINT textMessage, WPARAM index) {
  const LRESULT length = SendMessageA(control, lengthMessage, index, 0);
  if (length <= 0) return std::string();
  std::string item(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(control, textMessage, index, reinterpret_cast<LPARAM>(&item[0]));
  item.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return item;
}

// Starting at 256 characters, the size doubles while the copy fills the whole buffer. A
// 300-character item copies 255 at size 256 (equal to size - 1), so it tries again at 512 and
// stops with 300. Growth stops at 1 << 20 whatever the length.
std::string ListViewItemText(HWND control, int index) {
  // The list view says only how much it copied: grow until it fits.
  for (int size = 256;; size *= 2) {
    std::string text(static_cast<size_t>(size), '\0');
    LVITEMA item = {};
    item.iSubItem = 0;
    item.pszText = &text[0];
    item.cchTextMax = size;
    const LRESULT copied = SendMessageA(control, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    if (copied < size - 1 || size >= (1 << 20)) {
      text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
      return text;
    }
  }
}

// Compares class names without regard to case. Combo boxes and list boxes share one branch that
// only picks the matching messages; list views also get their state images, styles, column widths
// and selection mark. Other classes are left untouched.
void ReadItems(HWND child, ControlSnapshot* control) {
  const char* name = control->className.c_str();
  if (_stricmp(name, "ComboBox") == 0 || _stricmp(name, "ListBox") == 0) {
    const bool combo = _stricmp(name, "ComboBox") == 0;
    const LRESULT count = SendMessageA(child, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      control->items.push_back(combo ? ItemText(child, CB_GETLBTEXTLEN, CB_GETLBTEXT, i)
                                     : ItemText(child, LB_GETTEXTLEN, LB_GETTEXT, i));
    }
    control->selection = static_cast<int>(SendMessageA(child, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
  } else if (_stricmp(name, WC_LISTVIEWA) == 0) {
    const int count = static_cast<int>(SendMessageA(child, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      control->items.push_back(ListViewItemText(child, i));
      const LRESULT state = SendMessageA(child, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK);
      // The state image index sits in bits 12 to 15 of the item state.
      control->stateImages.push_back(static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12));
    }
    // Searching from -1 finds the first selected item, or -1 when none is selected.
    control->selection = static_cast<int>(SendMessageA(child, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    control->listExStyle = static_cast<DWORD>(SendMessageA(child, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageA(child, LVM_GETHEADER, 0, 0));
    // A list view without a header records no column widths.
    const int columns = header != nullptr ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int column = 0; column < columns; ++column) {
      control->columnWidths.push_back(static_cast<int>(SendMessageA(child, LVM_GETCOLUMNWIDTH, column, 0)));
    }
    control->selectionMark = static_cast<int>(SendMessageA(child, LVM_GETSELECTIONMARK, 0, 0));
  }
}

// A property name can be an integer atom rather than a string, so it is keyed "#N" instead of
// being read as text. A repeated name overwrites the earlier one, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK RecordProperty(HWND, LPSTR name, HANDLE value, ULONG_PTR context) {
  auto* properties = reinterpret_cast<std::map<std::string, HANDLE>*>(context);
  const ULONG_PTR key = reinterpret_cast<ULONG_PTR>(name);
  (*properties)[IS_INTRESOURCE(name) ? "#" + std::to_string(key) : std::string(name)] = value;
  return TRUE;
}

}  // namespace

// Returns the first control with that id, or null. The pointer points into `controls`, so it lives
// only as long as this snapshot is unchanged.
const ControlSnapshot* DialogSnapshot::Control(int id) const {
  for (const ControlSnapshot& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

DialogSnapshot SnapshotDialog(HWND dialog) {
  DialogSnapshot snapshot;
  snapshot.window = dialog;
  snapshot.title = WindowText(dialog);
  snapshot.className = WindowClass(dialog);
  snapshot.style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
  snapshot.exStyle = static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE));
  GetWindowRect(dialog, &snapshot.rect);
  GetClientRect(dialog, &snapshot.client);
  // After MapDialogRect, the right and bottom give the pixels of 4 and 8 dialog units.
  snapshot.baseUnits = {0, 0, 4, 8};
  MapDialogRect(dialog, &snapshot.baseUnits);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  LOGFONTA logFont = {};
  // fontFace and fontHeight stay empty and 0 when the dialog reports no font.
  if (font != nullptr && GetObjectA(font, sizeof logFont, &logFont) != 0) {
    snapshot.fontFace = logFont.lfFaceName;
    snapshot.fontHeight = logFont.lfHeight;
  }
  EnumPropsExA(dialog, RecordProperty, reinterpret_cast<LPARAM>(&snapshot.properties));
  snapshot.owner = GetWindow(dialog, GW_OWNER);
  snapshot.ownerEnabled = snapshot.owner != nullptr && IsWindowEnabled(snapshot.owner);
  snapshot.hostFrameEnabled = HostFrame() != nullptr && IsWindowEnabled(HostFrame());
  // Walks every window below the dialog in Z order; meeting the host frame on the way means the
  // dialog lies in front of it.
  for (HWND below = GetWindow(dialog, GW_HWNDNEXT); below != nullptr; below = GetWindow(below, GW_HWNDNEXT)) {
    if (below == HostFrame()) snapshot.aboveHostFrame = true;
  }
  snapshot.active = GetActiveWindow() == dialog;
  HWND focus = GetFocus();
  // Focus outside the dialog gives 0.
  snapshot.focusId = focus != nullptr && IsChild(dialog, focus) ? GetDlgCtrlID(focus) : 0;
  // A combo box's edit or list part reports itself; name the combo box.
  if (focus != nullptr && GetParent(focus) != dialog && IsChild(dialog, focus)) {
    snapshot.focusId = GetDlgCtrlID(GetParent(focus));
  }
  // Visits direct children only, in Z order; controls nested inside other children are not listed.
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    ControlSnapshot control;
    control.id = GetDlgCtrlID(child);
    control.className = WindowClass(child);
    control.text = WindowText(child);
    control.style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
    GetWindowRect(child, &control.rect);
    // Turns both corners of the screen rectangle into dialog client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
    ReadItems(child, &control);
    if (_stricmp(control.className.c_str(), "Edit") == 0) {
      // Only controls of class Edit are asked for a password character.
      control.passwordChar = static_cast<char>(SendMessageA(child, EM_GETPASSWORDCHAR, 0, 0));
    }
    snapshot.controls.push_back(control);
  }
  return snapshot;
}
