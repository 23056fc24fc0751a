// The scripted user's driver: it watches the call's dialogs, waits for the
// dialog of the moment, and clicks and types the steps into it on a timer.
// What a step does is chosen here by its kind; how it is written is the
// grammar's (hostsim/steps.h).
#include "hostsim/user.h"

#include <commctrl.h>

#include <algorithm>

#include "hostsim/frame.h"
#include "hostsim/png.h"
#include "hostsim/text.h"
#include "hostsim/watched_calls.h"
#include "hostsim/window_text.h"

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
  int hiddenTicks = 0;  // ticks the dialog of the moment has not been shown
  bool recorded = false;  // whether the record already names it
  bool waiting = false;   // a "wait" step runs until waitEnd
  DWORD waitEnd = 0;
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

// The newest dialog of the call that waits for an answer. A dialog that
// holds a modal one of its own is disabled while it does. One that is not
// shown (Windows hides what a minimised window owns) no person could act on.
HWND CurrentDialog() {
  for (auto it = gUser.made.rbegin(); it != gUser.made.rend(); ++it) {
    if (IsWindow(*it) && IsWindowEnabled(*it) && SameClass(*it, "#32770")) return *it;
  }
  return nullptr;
}

std::string Describe(HWND dialog) {
  return "the dialog \"" + EscapeBytes(WindowText(dialog)) + "\" (" + WindowClass(dialog) + ")";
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

// A step without an item clicks the control itself, at its middle: a
// button, say.
bool ClickItem(HWND control, const UserStep& step, Click click, bool checkBox, std::string* problem) {
  POINT point;
  if (step.index < 0) {
    RECT client;
    GetClientRect(control, &client);
    point = {client.right / 2, client.bottom / 2};
  } else if (!ItemPoint(control, step.index, checkBox, &point, problem)) {
    return false;
  }
  PostClick(control, point, click);
  return true;
}

// A press at the control's middle that slides below it before the button
// is let go: the control takes the keyboard and the mouse, then gives the
// mouse back without a click.
void Slip(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  const LPARAM outside = MAKELPARAM(client.right / 2, client.bottom + 20);
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom / 2));
  PostMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, outside);
  PostMessageA(control, WM_LBUTTONUP, 0, outside);
}

// The step kinds. `control` is the step's control, already found (null for
// steps without one). A step that can miss returns false, saying why in
// `problem`, when the dialog does not offer what it needs.

void Press(HWND control) { PostMessageA(control, BM_CLICK, 0, 0); }

void Key(HWND dialog, const UserStep& step) {
  HWND focus = GetFocus();
  if (focus == nullptr || (focus != dialog && !IsChild(dialog, focus))) focus = dialog;
  if (step.ctrl) {
    // Posted keys leave the key state alone; the control reads Ctrl from
    // it, so hold it down until the next tick.
    SetCtrl(true);
    gUser.releaseCtrl = true;
  }
  if (step.alt) {
    // A key with Alt held comes as a system key, Alt named in its context
    // bit: what DefWindowProc reads to close the window at Alt+F4.
    const UINT scan = MapVirtualKeyA(step.key, MAPVK_VK_TO_VSC);
    PostMessageA(focus, WM_SYSKEYDOWN, step.key, 1 | (scan << 16) | (1u << 29));
    PostMessageA(focus, WM_SYSKEYUP, step.key, 1 | (scan << 16) | (1u << 29) | 0xC0000000u);
    return;
  }
  PostKey(focus, step.key);
}

// The characters go where the focus went: a control that holds an entry
// of its own (the file dialog's name, a ComboBoxEx) hands it the focus. A
// Unicode window takes every character a keyboard gives; another one takes
// the ANSI code page's.
void Type(HWND control, const UserStep& step) {
  SetFocus(control);
  HWND entry = GetFocus();
  if (entry == nullptr || (entry != control && !IsChild(control, entry))) entry = control;
  if (IsWindowUnicode(entry)) {
    for (wchar_t c : step.wideText) PostMessageW(entry, WM_CHAR, c, 1);
    return;
  }
  for (unsigned char c : step.text) PostMessageA(entry, WM_CHAR, c, 1);
}

// Through the clipboard, as a person's Ctrl+V: the control takes the
// text from there itself, where its caret is.
bool Paste(HWND control, const UserStep& step, std::string* problem) {
  const bool wide = IsWindowUnicode(control) != FALSE;
  const size_t size = wide ? (step.wideText.size() + 1) * sizeof(wchar_t) : step.text.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  void* bytes = block != nullptr ? GlobalLock(block) : nullptr;
  if (bytes == nullptr) {
    if (block != nullptr) GlobalFree(block);
    *problem = "finds no memory for the clipboard";
    return false;
  }
  CopyMemory(bytes, wide ? static_cast<const void*>(step.wideText.c_str()) : step.text.c_str(), size);
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    *problem = "cannot open the clipboard";
    return false;
  }
  EmptyClipboard();
  // The clipboard owns the block once it has taken it.
  const bool taken = SetClipboardData(wide ? CF_UNICODETEXT : CF_TEXT, block) != nullptr;
  CloseClipboard();
  if (!taken) {
    GlobalFree(block);
    *problem = "cannot put the text on the clipboard";
    return false;
  }
  SetFocus(control);
  PostMessageA(control, WM_PASTE, 0, 0);
  return true;
}

void SetText(HWND control, const UserStep& step) {
  if (IsWindowUnicode(control)) {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.wideText.c_str()));
    return;
  }
  SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.text.c_str()));
}

bool Space(HWND control, const UserStep& step, std::string* problem) {
  if (!IsListView(control)) {
    *problem = "needs a list view, not a " + WindowClass(control);
    return false;
  }
  if (!HasItem(control, step.index, problem)) return false;
  PostKeysToItem(control, step.index);
  PostKey(control, VK_SPACE);
  return true;
}

// A picture of `window` into the step's file, with `over` drawn over it.
bool Snap(HWND window, const UserStep& step, std::string* problem, HWND over = nullptr) {
  if (SaveWindowPng(window, PicturePath(step.text), over)) return true;
  *problem = "cannot save " + PicturePath(step.text);
  return false;
}

bool IsList(HWND control) { return IsListBox(control) || IsListView(control); }

struct ListSearch {
  int id;
  HWND found;
};

BOOL CALLBACK TakeListOfId(HWND control, LPARAM context) {
  auto* search = reinterpret_cast<ListSearch*>(context);
  if (GetDlgCtrlID(control) != search->id || !IsList(control)) return TRUE;
  search->found = control;
  return FALSE;
}

// The step's control: the dialog's own of its id; for a step on a list's
// items, where that is no list, the list of that id among all the
// dialog's controls (one inside another control, such as the common file
// dialog's shell view).
HWND StepControl(HWND dialog, const UserStep& step) {
  HWND control = GetDlgItem(dialog, step.id);
  if (!ActsOnItem(step) || (control != nullptr && IsList(control))) return control;
  ListSearch search = {step.id, nullptr};
  EnumChildWindows(dialog, TakeListOfId, reinterpret_cast<LPARAM>(&search));
  return search.found != nullptr ? search.found : control;
}

bool Perform(HWND dialog, HWND control, const UserStep& step, std::string* problem) {
  switch (step.kind) {
    case StepKind::kPress: Press(control); return true;
    case StepKind::kKey: Key(dialog, step); return true;
    case StepKind::kType: Type(control, step); return true;
    case StepKind::kSet: SetText(control, step); return true;
    case StepKind::kPaste: return Paste(control, step, problem);
    case StepKind::kChoose: PostKeysToItem(control, step.index); return true;
    case StepKind::kClick: return ClickItem(control, step, Click::kLeft, false, problem);
    case StepKind::kDoubleClick: return ClickItem(control, step, Click::kDouble, false, problem);
    case StepKind::kRightClick: return ClickItem(control, step, Click::kRight, false, problem);
    case StepKind::kSlip: Slip(control); return true;
    case StepKind::kTick: return ClickItem(control, step, Click::kLeft, true, problem);
    case StepKind::kSpace: return Space(control, step, problem);
    case StepKind::kLook: gUser.record.dialogs.push_back(SnapshotDialog(dialog)); return true;
    case StepKind::kWait:
      gUser.waiting = true;
      gUser.waitEnd = GetTickCount() + static_cast<DWORD>(step.index);
      return true;
    case StepKind::kClose: PostMessageA(dialog, WM_CLOSE, 0, 0); return true;
    case StepKind::kRestore: ShowWindow(HostFrame(), SW_RESTORE); return true;
    case StepKind::kSnap: return Snap(dialog, step, problem);
    case StepKind::kSnapFrame: return Snap(HostFrame(), step, problem, dialog);
  }
  *problem = "is no step the user knows";
  return false;
}

// Carries out the next step; a step the dialog cannot take is recorded and
// ends the steps, since the rest were meant for a dialog that is not there.
void TakeNextStep(HWND dialog) {
  const UserStep& step = gUser.steps[gUser.nextStep++];
  std::string problem;
  if (PerformUserStep(dialog, step, &problem)) return;
  gUser.record.missedSteps.push_back(Describe(dialog) + ": the step '" + step.written + "' " + problem +
                                     "; the user cancelled the dialog");
  gUser.nextStep = gUser.steps.size();
  gUser.givingUpOn = dialog;
  gUser.idleTicks = kIdleTicksBeforeCancel - 1;
  gUser.recorded = true;
}

// With no step left for a dialog that stays up, or with a dialog that is not
// shown at all: after a few idle ticks the user records it and closes the
// dialog; a dialog that ignores its close command (a message box without a
// Cancel button) is ended outright.
void GiveUpOn(HWND dialog, const std::string& why) {
  if (gUser.whenDone == WhenStepsRunOut::kWaitForPerson) return;
  if (dialog != gUser.givingUpOn) {
    gUser.givingUpOn = dialog;
    gUser.idleTicks = 0;
    gUser.recorded = false;
  }
  ++gUser.idleTicks;
  if (gUser.idleTicks == kIdleTicksBeforeCancel) {
    if (!gUser.recorded && gUser.whenDone == WhenStepsRunOut::kCancel) {
      gUser.record.missedSteps.push_back(Describe(dialog) + " " + why + "; the user cancelled it");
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
  // The dialog's own loop shows it once its queue is first empty, which a
  // tick may come before: only a dialog hidden for several ticks is lost.
  if (!IsWindowVisible(dialog)) {
    if (++gUser.hiddenTicks > kIdleTicksBeforeCancel) GiveUpOn(dialog, "was never shown");
    return;
  }
  gUser.hiddenTicks = 0;
  if (gUser.waiting) {
    if (static_cast<int32_t>(GetTickCount() - gUser.waitEnd) < 0) return;
    gUser.waiting = false;
  }
  if (std::find(gUser.snapped.begin(), gUser.snapped.end(), dialog) == gUser.snapped.end()) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    gUser.snapped.push_back(dialog);
    gUser.record.dialogs.push_back(SnapshotDialog(dialog));
    return;  // the next step runs on the next tick, after painting
  }
  if (gUser.nextStep < gUser.steps.size()) {
    TakeNextStep(dialog);
  } else {
    GiveUpOn(dialog, "was still up after the last step (" +
                         (gUser.steps.empty() ? std::string("none given") : gUser.steps.back().written) + ")");
  }
}

}  // namespace

bool PerformUserStep(HWND dialog, const UserStep& step, std::string* problem) {
  HWND control = UsesControl(step) ? StepControl(dialog, step) : nullptr;
  if (UsesControl(step) && control == nullptr) {
    *problem = "finds no control " + std::to_string(step.id);
    return false;
  }
  return Perform(dialog, control, step, problem);
}

// Kept as a full path: a file dialog the user browses in moves the
// process's current folder while it is up, which is when its picture is
// taken.
void SetPictureFolder(const std::string& folder) {
  char full[MAX_PATH] = "";
  const DWORD length = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
  gPictureFolder = length > 0 && length < sizeof full ? std::string(full, length) : folder;
}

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

UserCall CallWithUser(uint32_t id, const std::string& parameter, const std::vector<UserStep>& steps,
                      const std::string& initialResult, WhenStepsRunOut whenDone, HandleFault fault) {
  UserCall call;
  StartUser(steps, whenDone);
  call.outcome = CallFunction(id, parameter, initialResult, fault);
  call.user = FinishUser();
  ServeBetweenCalls();
  return call;
}
