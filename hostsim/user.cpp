#include "hostsim/user.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "hostsim/frame.h"
#include "hostsim/text.h"
#include "hostsim/window_text.h"

// How a step's argument is written.
enum class StepArgument {
  kNone,          // close
  kControl,       // press ID
  kKey,           // key KEY
  kControlText,   // type ID=TEXT
  kControlIndex,  // click ID=N
  kFile,          // snap FILE.png
};

// One kind of step. `perform` carries the step out on the dialog of the
// moment; `control` is the step's control, already found (null for steps
// without one). It returns false, saying why in `problem`, when the dialog
// does not offer what the step needs.
struct UserAction {
  const char* verb;
  StepArgument argument;
  bool (*perform)(HWND dialog, HWND control, const UserStep& step, std::string* problem);
};

namespace {

// Idle ticks a dialog gets after the last step before the user gives up on
// it: a tick comes only when the queue is empty, so by then every message
// the steps posted has been handled, and whatever they were to end has ended.
constexpr int kIdleTicksBeforeCancel = 5;

struct User {
  std::vector<UserStep> steps;
  size_t nextStep = 0;
  WhenStepsRunOut whenDone = WhenStepsRunOut::kCancel;
  UserPace pace = UserPace::kStepPerTick;
  UserRecord record;
  UINT_PTR timer = 0;
  HHOOK hook = nullptr;
  std::vector<HWND> made;     // top-level windows made since StartUser, oldest first
  std::vector<HWND> snapped;  // those of them already snapshotted
  bool releaseCtrl = false;
  HWND givingUpOn = nullptr;  // the dialog the steps have run out for
  int idleTicks = 0;
  bool recorded = false;  // whether the record already names it
};
User gUser;
std::string gPictureFolder = ".";

bool SameClass(HWND window, const char* name) { return _stricmp(WindowClass(window).c_str(), name) == 0; }

void Forget(std::vector<HWND>* windows, HWND window) {
  windows->erase(std::remove(windows->begin(), windows->end(), window), windows->end());
}

void TakeNextStep(HWND dialog);

// Sees every top-level window the thread makes, activates or destroys, so
// that the user knows which dialogs belong to the call.
LRESULT CALLBACK WatchWindows(int code, WPARAM wParam, LPARAM lParam) {
  HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    if ((create->style & WS_CHILD) == 0) gUser.made.push_back(window);
  } else if (code == HCBT_ACTIVATE && gUser.pace == UserPace::kAtOnce && SameClass(window, "#32770") &&
             std::find(gUser.made.begin(), gUser.made.end(), window) != gUser.made.end() &&
             std::find(gUser.snapped.begin(), gUser.snapped.end(), window) == gUser.snapped.end()) {
    // The steps' messages wait in the queue for the dialog's modal loop.
    gUser.snapped.push_back(window);
    while (gUser.nextStep < gUser.steps.size()) TakeNextStep(window);
  } else if (code == HCBT_DESTROYWND) {
    Forget(&gUser.made, window);
    Forget(&gUser.snapped, window);
  }
  return CallNextHookEx(gUser.hook, code, wParam, lParam);
}

// The newest dialog of the call that a person could act on. A dialog that
// holds a modal one of its own is disabled while it does.
HWND CurrentDialog() {
  for (auto it = gUser.made.rbegin(); it != gUser.made.rend(); ++it) {
    if (IsWindow(*it) && IsWindowVisible(*it) && IsWindowEnabled(*it) && SameClass(*it, "#32770")) return *it;
  }
  return nullptr;
}

std::string Describe(HWND dialog) {
  return "the dialog \"" + EscapeBytes(WindowText(dialog)) + "\" (" + WindowClass(dialog) + ")";
}

std::string ItemText(HWND control, UINT lengthMessage, UINT textMessage, WPARAM index) {
  const LRESULT length = SendMessageA(control, lengthMessage, index, 0);
  if (length <= 0) return std::string();
  std::string item(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(control, textMessage, index, reinterpret_cast<LPARAM>(&item[0]));
  item.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return item;
}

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
      control->stateImages.push_back(static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12));
    }
    control->selection = static_cast<int>(SendMessageA(child, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    control->listExStyle = static_cast<DWORD>(SendMessageA(child, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageA(child, LVM_GETHEADER, 0, 0));
    const int columns = header != nullptr ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int column = 0; column < columns; ++column) {
      control->columnWidths.push_back(static_cast<int>(SendMessageA(child, LVM_GETCOLUMNWIDTH, column, 0)));
    }
    control->selectionMark = static_cast<int>(SendMessageA(child, LVM_GETSELECTIONMARK, 0, 0));
  }
}

void SetCtrl(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = down ? 0x80 : 0;
  keys[VK_LCONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

void PostKey(HWND target, UINT key) {
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  PostMessageA(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageA(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
}

// Home, then Down `index` times: how a person picks an item by keyboard.
void PostKeysToItem(HWND control, int index) {
  SetFocus(control);
  PostKey(control, VK_HOME);
  for (int i = 0; i < index; ++i) PostKey(control, VK_DOWN);
}

bool IsListBox(HWND control) { return SameClass(control, "ListBox"); }
bool IsListView(HWND control) { return SameClass(control, WC_LISTVIEWA); }

bool HasItem(HWND control, int index, std::string* problem) {
  const LRESULT count = IsListBox(control) ? SendMessageA(control, LB_GETCOUNT, 0, 0)
                                           : SendMessageA(control, LVM_GETITEMCOUNT, 0, 0);
  if (index < count) return true;
  *problem = "asks for item " + std::to_string(index) + " of " + std::to_string(count);
  return false;
}

// Where a person clicks item `index`: the middle of its rectangle, in the
// control's client coordinates, after scrolling it into view. For a list
// view's check box, the middle of the state image left of the item's icon,
// where the list view's own hit test finds the box.
bool ItemPoint(HWND control, int index, bool checkBox, POINT* point, std::string* problem) {
  const bool listBox = IsListBox(control);
  if (!listBox && !IsListView(control)) {
    *problem = "needs a list box or list view, not a " + WindowClass(control);
    return false;
  }
  if (checkBox && listBox) {
    *problem = "needs a list view: a list box has no check boxes";
    return false;
  }
  if (!HasItem(control, index, problem)) return false;
  RECT rect = {};
  if (listBox) {
    RECT client;
    GetClientRect(control, &client);
    SendMessageA(control, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    if (rect.top < client.top || rect.bottom > client.bottom) {
      SendMessageA(control, LB_SETTOPINDEX, index, 0);
      SendMessageA(control, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    }
    *point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    return true;
  }
  SendMessageA(control, LVM_ENSUREVISIBLE, index, FALSE);
  rect.left = checkBox ? LVIR_ICON : LVIR_LABEL;
  SendMessageA(control, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
  *point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  if (!checkBox) return true;
  HIMAGELIST states = reinterpret_cast<HIMAGELIST>(SendMessageA(control, LVM_GETIMAGELIST, LVSIL_STATE, 0));
  int width = 0, height = 0;
  if (states == nullptr || !ImageList_GetIconSize(states, &width, &height)) {
    *problem = "finds no check boxes in the list view";
    return false;
  }
  point->x = rect.left - width / 2;
  LVHITTESTINFO hit = {};
  hit.pt = *point;
  SendMessageA(control, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iItem != index || (hit.flags & LVHT_ONITEMSTATEICON) == 0) {
    *problem = "finds no check box where item " + std::to_string(index) + "'s should be";
    return false;
  }
  return true;
}

enum class Click { kLeft, kDouble, kRight };

// Button messages posted to the control at `point`, so that the control
// notifies its dialog by itself, as it does for a real click.
void PostClick(HWND control, POINT point, Click click) {
  const LPARAM at = MAKELPARAM(point.x, point.y);
  if (click == Click::kRight) {
    PostMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageA(control, WM_RBUTTONUP, 0, at);
    return;
  }
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(control, WM_LBUTTONUP, 0, at);
  if (click == Click::kDouble) {
    PostMessageA(control, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(control, WM_LBUTTONUP, 0, at);
  }
}

bool ClickItem(HWND control, const UserStep& step, Click click, bool checkBox, std::string* problem) {
  POINT point;
  if (!ItemPoint(control, step.index, checkBox, &point, problem)) return false;
  PostClick(control, point, click);
  return true;
}

// The step kinds.

bool Press(HWND, HWND control, const UserStep&, std::string*) {
  PostMessageA(control, BM_CLICK, 0, 0);
  return true;
}

bool Key(HWND dialog, HWND, const UserStep& step, std::string*) {
  HWND focus = GetFocus();
  if (focus == nullptr || (focus != dialog && !IsChild(dialog, focus))) focus = dialog;
  if (step.ctrl) {
    // Posted keys leave the key state alone; the control reads Ctrl from
    // it, so hold it down until the next tick.
    SetCtrl(true);
    gUser.releaseCtrl = true;
  }
  PostKey(focus, step.key);
  return true;
}

bool Type(HWND, HWND control, const UserStep& step, std::string*) {
  SetFocus(control);
  for (unsigned char c : step.text) PostMessageA(control, WM_CHAR, c, 1);
  return true;
}

bool SetText(HWND, HWND control, const UserStep& step, std::string*) {
  SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.text.c_str()));
  return true;
}

bool Choose(HWND, HWND control, const UserStep& step, std::string*) {
  PostKeysToItem(control, step.index);
  return true;
}

bool LeftClick(HWND, HWND control, const UserStep& step, std::string* problem) {
  return ClickItem(control, step, Click::kLeft, false, problem);
}

bool DoubleClick(HWND, HWND control, const UserStep& step, std::string* problem) {
  return ClickItem(control, step, Click::kDouble, false, problem);
}

bool RightClick(HWND, HWND control, const UserStep& step, std::string* problem) {
  return ClickItem(control, step, Click::kRight, false, problem);
}

bool Tick(HWND, HWND control, const UserStep& step, std::string* problem) {
  return ClickItem(control, step, Click::kLeft, true, problem);
}

bool Space(HWND, HWND control, const UserStep& step, std::string* problem) {
  if (!IsListView(control)) {
    *problem = "needs a list view, not a " + WindowClass(control);
    return false;
  }
  if (!HasItem(control, step.index, problem)) return false;
  PostKeysToItem(control, step.index);
  PostKey(control, VK_SPACE);
  return true;
}

bool Look(HWND dialog, HWND, const UserStep&, std::string*) {
  gUser.record.dialogs.push_back(SnapshotDialog(dialog));
  return true;
}

bool Close(HWND dialog, HWND, const UserStep&, std::string*) {
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  return true;
}

bool Snap(HWND dialog, HWND, const UserStep& step, std::string* problem) {
  if (SaveWindowPng(dialog, PicturePath(step.text))) return true;
  *problem = "cannot save " + PicturePath(step.text);
  return false;
}

bool SnapFrame(HWND dialog, HWND, const UserStep& step, std::string* problem) {
  if (SaveWindowPng(HostFrame(), PicturePath(step.text), dialog)) return true;
  *problem = "cannot save " + PicturePath(step.text);
  return false;
}

const UserAction kActions[] = {
    {"press", StepArgument::kControl, Press},
    {"key", StepArgument::kKey, Key},
    {"type", StepArgument::kControlText, Type},
    {"set", StepArgument::kControlText, SetText},
    {"choose", StepArgument::kControlIndex, Choose},
    {"click", StepArgument::kControlIndex, LeftClick},
    {"dblclick", StepArgument::kControlIndex, DoubleClick},
    {"rclick", StepArgument::kControlIndex, RightClick},
    {"tick", StepArgument::kControlIndex, Tick},
    {"space", StepArgument::kControlIndex, Space},
    {"look", StepArgument::kNone, Look},
    {"close", StepArgument::kNone, Close},
    {"snap", StepArgument::kFile, Snap},
    {"snapframe", StepArgument::kFile, SnapFrame},
};

const char* ArgumentSyntax(StepArgument argument) {
  switch (argument) {
    case StepArgument::kNone: return "";
    case StepArgument::kControl: return "ID";
    case StepArgument::kKey: return "KEY";
    case StepArgument::kControlText: return "ID=TEXT";
    case StepArgument::kControlIndex: return "ID=N";
    case StepArgument::kFile: return "FILE.png";
  }
  return "";
}

const UserAction* ActionOf(const std::string& verb) {
  for (const UserAction& action : kActions) {
    if (verb == action.verb) return &action;
  }
  return nullptr;
}

bool UsesControl(StepArgument argument) {
  return argument == StepArgument::kControl || argument == StepArgument::kControlText ||
         argument == StepArgument::kControlIndex;
}

// A whole decimal number, nothing before or after it.
bool ReadNumber(const std::string& text, int* number) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || text[0] == ' ' || text[0] == '+') return false;
  *number = static_cast<int>(value);
  return true;
}

bool ReadKey(const std::string& name, UserStep* step) {
  std::string key = name;
  if (key.compare(0, 5, "ctrl+") == 0) {
    step->ctrl = true;
    key = key.substr(5);
  }
  static const struct {
    const char* name;
    UINT key;
  } kKeys[] = {{"enter", VK_RETURN}, {"esc", VK_ESCAPE},   {"tab", VK_TAB},   {"space", VK_SPACE},
               {"up", VK_UP},        {"down", VK_DOWN},    {"left", VK_LEFT}, {"right", VK_RIGHT},
               {"home", VK_HOME},    {"end", VK_END}};
  for (const auto& entry : kKeys) {
    if (key == entry.name) {
      step->key = entry.key;
      return true;
    }
  }
  return false;
}

// What a user types or pastes, written in UTF-8, as the characters of the
// ANSI code page that a dialog's controls receive ('?' where it has none).
bool TypedBytes(const std::string& written, std::string* bytes) {
  bytes->clear();
  if (written.empty()) return true;
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, written.data(),
                                       static_cast<int>(written.size()), nullptr, 0);
  if (wide <= 0) return false;
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, written.data(), static_cast<int>(written.size()), &text[0], wide);
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), wide, nullptr, 0, "?", nullptr);
  bytes->assign(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), wide, &(*bytes)[0], size, "?", nullptr);
  return true;
}

// Reads the argument after the verb; false with the reason otherwise.
bool ReadArgument(StepArgument argument, const std::string& rest, UserStep* step, std::string* reason) {
  const size_t equals = rest.find('=');
  const std::string before = rest.substr(0, equals);
  const std::string after = equals == std::string::npos ? std::string() : rest.substr(equals + 1);
  switch (argument) {
    case StepArgument::kNone:
      *reason = "takes no argument";
      return rest.empty();
    case StepArgument::kControl:
      *reason = "needs a control id";
      return ReadNumber(rest, &step->id);
    case StepArgument::kKey:
      *reason = "needs a key: enter, esc, tab, space, up, down, left, right, home, end, ctrl+KEY";
      return ReadKey(rest, step);
    case StepArgument::kControlText:
      *reason = "needs ID=TEXT, the text in UTF-8";
      return equals != std::string::npos && ReadNumber(before, &step->id) && TypedBytes(after, &step->text);
    case StepArgument::kControlIndex:
      *reason = "needs ID=N, N an item from 0";
      return equals != std::string::npos && ReadNumber(before, &step->id) && ReadNumber(after, &step->index) &&
             step->index >= 0;
    case StepArgument::kFile:
      *reason = "needs a file name";
      step->text = rest;
      return !rest.empty();
  }
  return false;
}

// Carries out the next step; a step the dialog cannot take is recorded and
// ends the steps, since the rest were meant for a dialog that is not there.
void TakeNextStep(HWND dialog) {
  const UserStep& step = gUser.steps[gUser.nextStep++];
  HWND control = UsesControl(step.action->argument) ? GetDlgItem(dialog, step.id) : nullptr;
  std::string problem;
  if (UsesControl(step.action->argument) && control == nullptr) {
    problem = "finds no control " + std::to_string(step.id);
  } else if (step.action->perform(dialog, control, step, &problem)) {
    return;
  }
  gUser.record.unanswered.push_back(Describe(dialog) + ": the step '" + step.written + "' " + problem +
                                    "; the user cancelled the dialog");
  gUser.nextStep = gUser.steps.size();
  gUser.givingUpOn = dialog;
  gUser.idleTicks = kIdleTicksBeforeCancel - 1;
  gUser.recorded = true;
}

// With no step left for a dialog that stays up: after a few idle ticks the
// user records it and closes the dialog; a dialog that ignores its close
// command (a message box without a Cancel button) is ended outright.
void GiveUpOn(HWND dialog) {
  if (gUser.whenDone == WhenStepsRunOut::kWaitForPerson) return;
  if (dialog != gUser.givingUpOn) {
    gUser.givingUpOn = dialog;
    gUser.idleTicks = 0;
    gUser.recorded = false;
  }
  ++gUser.idleTicks;
  if (gUser.idleTicks == kIdleTicksBeforeCancel) {
    if (!gUser.recorded && gUser.whenDone == WhenStepsRunOut::kCancel) {
      gUser.record.unanswered.push_back(Describe(dialog) + " was still up after the last step (" +
                                        (gUser.steps.empty() ? std::string("none given") : gUser.steps.back().written) +
                                        "); the user cancelled it");
    }
    PostMessageA(dialog, WM_CLOSE, 0, 0);
  } else if (gUser.idleTicks == 2 * kIdleTicksBeforeCancel) {
    EndDialog(dialog, 0);
  }
}

void CALLBACK UserTick(HWND, UINT, UINT_PTR, DWORD) {
  if (gUser.releaseCtrl) {
    SetCtrl(false);
    gUser.releaseCtrl = false;
    return;
  }
  HWND dialog = CurrentDialog();
  if (dialog == nullptr) return;
  if (std::find(gUser.snapped.begin(), gUser.snapped.end(), dialog) == gUser.snapped.end()) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    gUser.snapped.push_back(dialog);
    gUser.record.dialogs.push_back(SnapshotDialog(dialog));
    return;  // the next step runs on the next tick, after painting
  }
  if (gUser.nextStep < gUser.steps.size()) {
    TakeNextStep(dialog);
  } else {
    GiveUpOn(dialog);
  }
}

BOOL CALLBACK RecordProperty(HWND, LPSTR name, HANDLE value, ULONG_PTR context) {
  auto* properties = reinterpret_cast<std::map<std::string, HANDLE>*>(context);
  const ULONG_PTR key = reinterpret_cast<ULONG_PTR>(name);
  (*properties)[IS_INTRESOURCE(name) ? "#" + std::to_string(key) : std::string(name)] = value;
  return TRUE;
}

}  // namespace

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
  snapshot.baseUnits = {0, 0, 4, 8};
  MapDialogRect(dialog, &snapshot.baseUnits);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  LOGFONTA logFont = {};
  if (font != nullptr && GetObjectA(font, sizeof logFont, &logFont) != 0) {
    snapshot.fontFace = logFont.lfFaceName;
    snapshot.fontHeight = logFont.lfHeight;
  }
  EnumPropsExA(dialog, RecordProperty, reinterpret_cast<LPARAM>(&snapshot.properties));
  snapshot.owner = GetWindow(dialog, GW_OWNER);
  HWND focus = GetFocus();
  snapshot.focusId = focus != nullptr && IsChild(dialog, focus) ? GetDlgCtrlID(focus) : 0;
  // A combo box's edit or list part reports itself; name the combo box.
  if (focus != nullptr && GetParent(focus) != dialog && IsChild(dialog, focus)) {
    snapshot.focusId = GetDlgCtrlID(GetParent(focus));
  }
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    ControlSnapshot control;
    control.id = GetDlgCtrlID(child);
    control.className = WindowClass(child);
    control.text = WindowText(child);
    control.style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
    GetWindowRect(child, &control.rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
    ReadItems(child, &control);
    if (_stricmp(control.className.c_str(), "Edit") == 0) {
      control.passwordChar = static_cast<char>(SendMessageA(child, EM_GETPASSWORDCHAR, 0, 0));
    }
    snapshot.controls.push_back(control);
  }
  return snapshot;
}

bool ParseUserStep(const std::string& text, UserStep* step, std::string* error) {
  const size_t space = text.find(' ');
  const std::string verb = text.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : text.substr(space + 1);
  *step = UserStep();
  step->written = text;
  step->action = ActionOf(verb);
  std::string reason = "is no step";
  if (step->action != nullptr && ReadArgument(step->action->argument, rest, step, &reason)) return true;
  *error = "cannot read the user step '" + text + "': '" + verb + "' " + reason;
  return false;
}

StepVerb LookUpStepVerb(const std::string& verb) {
  const UserAction* action = ActionOf(verb);
  if (action == nullptr) return StepVerb::kUnknown;
  return action->argument == StepArgument::kNone ? StepVerb::kBare : StepVerb::kWithArgument;
}

std::vector<std::string> UserStepSyntax() {
  std::vector<std::string> syntax;
  for (const UserAction& action : kActions) {
    const std::string argument = ArgumentSyntax(action.argument);
    syntax.push_back(argument.empty() ? action.verb : std::string(action.verb) + " " + argument);
  }
  return syntax;
}

void SetPictureFolder(const std::string& folder) { gPictureFolder = folder; }

std::string PicturePath(const std::string& file) {
  return file.find_first_of("\\/") == std::string::npos ? gPictureFolder + "/" + file : file;
}

void StartUser(const std::vector<UserStep>& steps, WhenStepsRunOut whenDone, UserPace pace) {
  gUser = User();
  gUser.steps = steps;
  gUser.whenDone = whenDone;
  gUser.pace = pace;
  gUser.hook = SetWindowsHookExA(WH_CBT, WatchWindows, nullptr, GetCurrentThreadId());
  gUser.timer = SetTimer(nullptr, 0, 10, UserTick);
}

UserRecord FinishUser() {
  KillTimer(nullptr, gUser.timer);
  UnhookWindowsHookEx(gUser.hook);
  if (gUser.releaseCtrl) SetCtrl(false);
  UserRecord record = std::move(gUser.record);
  gUser = User();
  return record;
}

AnsweredCall CallAnswered(uint32_t id, const std::string& parameter, const std::vector<UserStep>& steps,
                          const std::string& initialResult, WhenStepsRunOut whenDone, HandleFault fault) {
  AnsweredCall call;
  StartUser(steps, whenDone);
  call.outcome = CallFunction(id, parameter, initialResult, fault);
  call.user = FinishUser();
  ServeBetweenCalls();
  return call;
}
