#include "hostsim/user.h"

#include "hostsim/frame.h"

#include <cstdlib>

namespace {

std::vector<UserStep> gSteps;
size_t gNextStep = 0;
std::vector<DialogSnapshot> gSeen;
UINT_PTR gTimer = 0;
bool gReleaseCtrl = false;

std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  length = GetWindowTextA(window, &text[0], length + 1);
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<std::string> ItemsOf(HWND control, const std::string& className) {
  std::vector<std::string> items;
  const bool combo = _stricmp(className.c_str(), "ComboBox") == 0;
  const bool list = _stricmp(className.c_str(), "ListBox") == 0;
  if (!combo && !list) return items;
  const LRESULT count = SendMessageA(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    LRESULT length = SendMessageA(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
    std::string item(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(&item[0]));
    item.resize(static_cast<size_t>(length));
    items.push_back(item);
  }
  return items;
}

struct FindDialog {
  HWND found = nullptr;
};

BOOL CALLBACK FindModalDialog(HWND window, LPARAM context) {
  if (ClassOf(window) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window)) {
    reinterpret_cast<FindDialog*>(context)->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND CurrentDialog() {
  FindDialog find;
  EnumThreadWindows(GetCurrentThreadId(), FindModalDialog, reinterpret_cast<LPARAM>(&find));
  return find.found;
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

void Perform(HWND dialog, const UserStep& step) {
  HWND control = step.id != 0 ? GetDlgItem(dialog, step.id) : nullptr;
  switch (step.kind) {
    case UserStep::kPress:
      PostMessageA(control, BM_CLICK, 0, 0);
      break;
    case UserStep::kKey: {
      HWND focus = GetFocus();
      if (focus == nullptr || (focus != dialog && !IsChild(dialog, focus))) focus = dialog;
      if (step.ctrl) {
        // Posted keys leave the key state alone; the control reads Ctrl
        // from it, so hold it down until the next tick.
        SetCtrl(true);
        gReleaseCtrl = true;
      }
      PostKey(focus, step.key);
      break;
    }
    case UserStep::kType:
      SetFocus(control);
      for (unsigned char c : step.text) PostMessageA(control, WM_CHAR, c, 1);
      break;
    case UserStep::kSetText:
      SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.text.c_str()));
      break;
    case UserStep::kChoose:
      SetFocus(control);
      PostKey(control, VK_HOME);
      for (int i = 0; i < step.index; ++i) PostKey(control, VK_DOWN);
      break;
    case UserStep::kClose:
      PostMessageA(dialog, WM_CLOSE, 0, 0);
      break;
    case UserStep::kSnap:
      SaveWindowPng(dialog, step.text);
      break;
  }
}

void CALLBACK UserTick(HWND, UINT, UINT_PTR, DWORD) {
  if (gReleaseCtrl) {
    SetCtrl(false);
    gReleaseCtrl = false;
    return;
  }
  HWND dialog = CurrentDialog();
  if (dialog == nullptr) return;
  if (gSeen.empty() || gSeen.back().window != dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    gSeen.push_back(SnapshotDialog(dialog));
    return;  // the next step runs on the next tick, after painting
  }
  if (gNextStep < gSteps.size()) Perform(dialog, gSteps[gNextStep++]);
}

bool ParseKey(const std::string& name, UserStep* step) {
  std::string key = name;
  if (key.compare(0, 5, "ctrl+") == 0) {
    step->ctrl = true;
    key = key.substr(5);
  }
  static const struct {
    const char* name;
    UINT key;
  } kKeys[] = {{"enter", VK_RETURN}, {"esc", VK_ESCAPE}, {"tab", VK_TAB}, {"space", VK_SPACE},
               {"up", VK_UP},        {"down", VK_DOWN},  {"left", VK_LEFT}, {"right", VK_RIGHT}};
  for (const auto& entry : kKeys) {
    if (key == entry.name) {
      step->key = entry.key;
      return true;
    }
  }
  return false;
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
    control.className = ClassOf(child);
    control.text = WindowText(child);
    control.style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
    GetWindowRect(child, &control.rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
    control.items = ItemsOf(child, control.className);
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
  const size_t equals = rest.find('=');
  *step = UserStep();
  if (verb == "press") {
    step->kind = UserStep::kPress;
    step->id = std::atoi(rest.c_str());
    if (step->id != 0) return true;
  } else if (verb == "key") {
    step->kind = UserStep::kKey;
    if (ParseKey(rest, step)) return true;
  } else if ((verb == "type" || verb == "set" || verb == "choose") && equals != std::string::npos) {
    step->kind = verb == "type" ? UserStep::kType : verb == "set" ? UserStep::kSetText : UserStep::kChoose;
    step->id = std::atoi(rest.substr(0, equals).c_str());
    step->text = rest.substr(equals + 1);
    step->index = std::atoi(step->text.c_str());
    if (step->id != 0) return true;
  } else if (verb == "close") {
    step->kind = UserStep::kClose;
    return true;
  } else if (verb == "snap" && !rest.empty()) {
    step->kind = UserStep::kSnap;
    step->text = rest;
    return true;
  }
  *error = "cannot read the user step '" + text + "'";
  return false;
}

void StartUser(const std::vector<UserStep>& steps) {
  gSteps = steps;
  gNextStep = 0;
  gSeen.clear();
  gReleaseCtrl = false;
  gTimer = SetTimer(nullptr, 0, 10, UserTick);
}

std::vector<DialogSnapshot> FinishUser() {
  KillTimer(nullptr, gTimer);
  gTimer = 0;
  if (gReleaseCtrl) SetCtrl(false);
  gReleaseCtrl = false;
  gSteps.clear();
  return std::move(gSeen);
}

AnsweredCall CallAnswered(uint32_t id, const std::string& parameter, const std::vector<UserStep>& steps,
                          const std::string& initialResult) {
  AnsweredCall call;
  StartUser(steps);
  call.outcome = CallFunction(id, parameter, initialResult);
  call.dialogs = FinishUser();
  ServeBetweenCalls();
  return call;
}

std::string TypedBytes(const std::string& written) {
  if (written.empty()) return written;
  const int wide = MultiByteToWideChar(CP_UTF8, 0, written.data(), static_cast<int>(written.size()), nullptr, 0);
  if (wide <= 0) return written;
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, written.data(), static_cast<int>(written.size()), &text[0], wide);
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), wide, nullptr, 0, "?", nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), wide, &bytes[0], size, "?", nullptr);
  return bytes;
}
