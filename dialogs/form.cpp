// Movara-Form: one dialog with up to twelve fields of five kinds, one to
// three buttons and a timeout, built at run time from its parameter
// (dialogs/form_fields.h says how it is read, dialogs/form_layout.h where
// everything goes). Its answer names the button, or "#T" for the timeout,
// and then every field's value in order, joined with '|'; no value can
// hold a '|', since the fields refuse it.
//
// What the user types passes through our hands only in blocks that are
// wiped before they go: a SECRET's text as a password box's.
#include <windows.h>

#include "dialogs/form_fields.h"
#include "dialogs/form_layout.h"
#include "dialogs/framework.h"
#include "host/charset.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

// A TEXT or SECRET takes as many characters as every entry of Movara, a
// NOTE more: twelve of them still fit one text field of the host (64,000
// characters).
constexpr int kEntryLimit = kControlTextMax;
constexpr int kNoteLimit = 4000;
// The longest text measured: any longer one is wider than a column.
constexpr size_t kMeasuredLength = 160;
// A message's lines measured for its width: a longer message is tall and
// scrolls, whatever its width.
constexpr int kMeasuredLines = 64;
// The characters of a message its lines are counted in: more lines than
// these fill any screen, and an edit control under Wine takes seconds
// to wrap 32,000 of them.
constexpr size_t kMeasuredMessage = 4000;
constexpr UINT_PTR kCountdownTimer = 1;

// Where the call's record is found on the form's window: by the dialog's
// messages and by the hook that watches for the user's first key or click.
// An integer atom, as the request's: nothing is registered.
#define FormProperty MAKEINTATOM(0xA1)

const int kButtonIds[kMostFormButtons] = {IDC_BUTTON1, IDC_BUTTON2, IDC_BUTTON3};
const char* const kButtonMarkers[kMostFormButtons] = {"#1", "#2", "#3"};

// Movara-Form's own record of its call: the form read from the request
// before the dialog, and what the dialog keeps while it shows. It lives in
// the handler's frame for the whole call.
struct FormCall {
  FormDescription form;
  const char* text = nullptr;  // the request's parameter text, where the pieces lie
  HWND dialog = nullptr;
  HHOOK hook = nullptr;        // while the countdown runs
  int32_t secondsLeft = 0;
  TextBuffer firstCaption;     // button 1's caption without the count
};

FormCall* FormOf(HWND dialog) { return static_cast<FormCall*>(GetPropA(dialog, FormProperty)); }

bool ReadFormRequest(const DialogRequest& request, void* reading) {
  FormCall* call = static_cast<FormCall*>(reading);
  call->text = request.text();
  return ReadForm(request.text(), static_cast<size_t>(request.length()), &call->form);
}

// A piece of the parameter as the dialog shows it: at most `limit` bytes of
// it, converted from Mac Roman and terminated, in `buffer`.
const char* Shown(const char* text, FormPiece piece, size_t limit, TextBuffer* buffer) {
  const size_t length = piece.length < limit ? piece.length : limit;
  buffer->Clear();
  if (buffer->Append(text + piece.start, length)) {
    ConvertText(buffer->data(), static_cast<int32_t>(length), kMacRomanToAnsiText);
  }
  return buffer->c_str();
}

// Button `index`'s caption as the dialog shows it: "OK" for a form that
// names no buttons.
const char* ButtonCaption(const FormCall& call, int index, TextBuffer* buffer) {
  if (!call.form.plainButton) return Shown(call.text, call.form.buttons[index], kDialogFieldLimit, buffer);
  buffer->Clear();
  buffer->Append("OK", 2);
  return buffer->c_str();
}

int TextLength(HWND control) { return static_cast<int>(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0)); }

// A control's whole text, up to `limit` characters, in a block of ours
// that is wiped when it goes: a SECRET's text passes through here.
class EntryText {
 public:
  EntryText(HWND control, int limit) {
    int size = TextLength(control) + 1;
    if (size > limit + 1) size = limit + 1;
    block_ = static_cast<char*>(TakeBlock(static_cast<size_t>(size)));
    if (block_ == nullptr) return;
    size_ = static_cast<size_t>(size);
    length_ = static_cast<size_t>(GetWindowTextA(control, block_, size));
    block_[length_] = 0;
    CopyUnwipedAsPlanted(block_, size_);
  }
  ~EntryText() { ReleaseWiped(block_, size_); }
  EntryText(const EntryText&) = delete;
  EntryText& operator=(const EntryText&) = delete;

  char* text() { return block_ != nullptr ? block_ : const_cast<char*>(""); }
  size_t length() const { return length_; }

 private:
  char* block_ = nullptr;
  size_t size_ = 0;
  size_t length_ = 0;
};

bool IsEntry(FormKind kind) { return kind == FormKind::kText || kind == FormKind::kNote || kind == FormKind::kSecret; }

HWND FieldControl(HWND dialog, int index) { return GetDlgItem(dialog, IDC_FORM_FIELD + 1 + index); }

// Widths of texts in the dialog's font, in pixels. The plug-in draws
// nothing itself and imports nothing from GDI; an edit control of that
// font knows where each of its characters lies (EM_POSFROMCHAR) and how
// many lines a text wraps into at a width (EM_GETLINECOUNT). It has the
// message's style, so that its lines are the message's.
class Ruler {
 public:
  Ruler(HWND dialog, HFONT font)
      : edit_(CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE | ES_READONLY, 0, 0, kWide, 100, dialog, nullptr,
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr)) {
    SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  }
  ~Ruler() {
    if (edit_ != nullptr) DestroyWindow(edit_);
  }
  Ruler(const Ruler&) = delete;
  Ruler& operator=(const Ruler&) = delete;

  // One line of text; a character more is set after it, since an edit
  // gives no place past its last character.
  int32_t Width(const char* text, size_t length) {
    if (length > kMeasuredLength) length = kMeasuredLength;
    char line[kMeasuredLength + 2];
    CopyMemory(line, text, length);
    line[length] = 'x';
    line[length + 1] = 0;
    SetWindowTextA(edit_, line);
    const LRESULT start = SendMessageA(edit_, EM_POSFROMCHAR, 0, 0);
    const LRESULT end = SendMessageA(edit_, EM_POSFROMCHAR, length, 0);
    return static_cast<short>(LOWORD(end)) - static_cast<short>(LOWORD(start));
  }

  // A label as its static control shows it: without its shortcut marks.
  int32_t LabelWidth(const char* label, size_t length) {
    char shown[kMeasuredLength + 1];
    if (length > kMeasuredLength) length = kMeasuredLength;
    return Width(shown, LabelShown(label, length, shown));
  }

  // The widest of the lines of a text, lines ending at "\r\n".
  int32_t WidestLine(const char* text) {
    int32_t widest = 0;
    for (int line = 0; line < kMeasuredLines && *text != 0; ++line) {
      const char* end = text;
      while (*end != 0 && *end != '\r') ++end;
      const int32_t width = Width(text, static_cast<size_t>(end - text));
      if (width > widest) widest = width;
      text = *end == '\r' ? end + 2 : end;
    }
    return widest;
  }

  // The lines a text wraps into at `width`; of a text longer than is
  // measured, one more than its first part's, as it has more.
  int32_t Lines(TextBuffer* text, int32_t width) {
    SetWindowPos(edit_, nullptr, 0, 0, width, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const bool longer = text->size() > kMeasuredMessage;
    // The text ends after its first part for a moment.
    char* end = text->data() + (longer ? kMeasuredMessage : text->size());
    const char kept = *end;
    *end = 0;
    SetWindowTextA(edit_, text->c_str());
    *end = kept;
    return static_cast<int32_t>(SendMessageA(edit_, EM_GETLINECOUNT, 0, 0)) + (longer ? 1 : 0);
  }

 private:
  static constexpr int kWide = 30000;
  HWND edit_;
};

// The message with each of the host's paragraph marks made the line end
// an edit control shows.
void AppendWithLineEnds(TextBuffer* shown, const char* text, int32_t length) {
  for (int32_t i = 0; i < length; ++i) {
    if (text[i] == '\r') {
      shown->Append("\r\n", 2);
    } else {
      shown->Append(text + i, 1);
    }
  }
}

struct FormFrame {
  FormRect work;  // the work area of the screen the host is on
  FormRect over;  // what the dialog is centred over: the owner, else the work area
};

FormFrame MeasureFrame(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(owner != nullptr ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  FormFrame frame;
  frame.work = {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
  frame.over = frame.work;
  RECT place;
  if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner) && GetWindowRect(owner, &place)) {
    frame.over = {place.left, place.top, place.right, place.bottom};
  }
  return frame;
}

// Everything the layout is made from: the font's units, the screen, and
// every text's width.
FormMeasures Measure(HWND dialog, const FormCall& call, Ruler* ruler, const FormFrame& frame) {
  const FormDescription& form = call.form;
  FormMeasures measures;
  RECT units = {0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  measures.baseX = units.right;
  measures.baseY = units.bottom;
  measures.workWidth = frame.work.right - frame.work.left;
  measures.workHeight = frame.work.bottom - frame.work.top;
  // What the frame and caption add: the dialog as made from its template,
  // outside and inside.
  RECT outer;
  RECT inner;
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &inner);
  measures.frameWidth = outer.right - outer.left - inner.right;
  measures.frameHeight = outer.bottom - outer.top - inner.bottom;
  measures.checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
  measures.arrowWidth = GetSystemMetrics(SM_CXVSCROLL);
  measures.fieldCount = form.fieldCount;
  TextBuffer piece;
  for (int i = 0; i < form.fieldCount; ++i) {
    const FormField& field = form.fields[i];
    FormMeasures::Row& row = measures.rows[i];
    row.kind = field.kind;
    row.options = field.options;
    measures.anyRequired = measures.anyRequired || field.required;
    Shown(call.text, field.label, kMeasuredLength, &piece);
    const int32_t width = ruler->LabelWidth(piece.c_str(), piece.size());
    (field.kind == FormKind::kCheck ? row.contentWidth : row.labelWidth) = width;
    ChoiceOptions options(call.text, field.value);
    FormPiece option;
    bool marked = false;
    while (field.kind == FormKind::kChoice && options.Next(&option, &marked)) {
      Shown(call.text, option, kMeasuredLength, &piece);
      const int32_t optionWidth = ruler->Width(piece.c_str(), piece.size());
      if (optionWidth > row.contentWidth) row.contentWidth = optionWidth;
    }
  }
  measures.buttonCount = form.buttonCount;
  for (int i = 0; i < form.buttonCount; ++i) {
    ButtonCaption(call, i, &piece);
    char shown[kMeasuredLength + 1];
    size_t length = LabelShown(piece.c_str(), piece.size() < kMeasuredLength ? piece.size() : kMeasuredLength, shown);
    // The first button's caption at its widest: with the countdown's start.
    char counted[kMeasuredLength + 16];
    const char* caption = shown;
    if (i == 0 && form.seconds > 0) {
      length = CountdownCaption(shown, length, form.seconds, counted, sizeof counted);
      caption = counted;
    }
    measures.buttonTextWidths[i] = ruler->Width(caption, length);
  }
  return measures;
}

HWND MakeControl(HWND dialog, const char* className, const char* text, DWORD style, DWORD exStyle, const FormBox& box,
                 int id) {
  HWND control = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, box.x, box.y, box.width,
                                 box.height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
  SendMessageA(control, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
  return control;
}

// What each kind of field is made of, in the order of FormKind: its
// control's class and style, its edge, and the characters it takes (0:
// none typed). Entries have the sunken edge the dialog manager gives a
// template's entry with a border.
struct FieldLook {
  const char* className;
  DWORD style;
  DWORD exStyle;
  int limit;
};
const FieldLook kFieldLooks[] = {
    {"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kEntryLimit},
    {"EDIT", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, kNoteLimit},
    {"EDIT", ES_AUTOHSCROLL | ES_PASSWORD, WS_EX_CLIENTEDGE, kEntryLimit},
    {"BUTTON", BS_AUTOCHECKBOX, 0, 0},
    {"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0},
};

int LimitOf(FormKind kind) { return kFieldLooks[static_cast<int>(kind)].limit; }

// A field's control with its start value. Made in tab order, each after
// its label, so that a label's shortcut reaches its field.
void MakeField(HWND dialog, const FormCall& call, int index, const FormLayout& layout, TextBuffer* piece) {
  const FormField& field = call.form.fields[index];
  const FieldLook& look = kFieldLooks[static_cast<int>(field.kind)];
  FormBox box = layout.fields[index];
  DWORD style = WS_TABSTOP | WS_GROUP | look.style;
  if (layout.noteScrolls[index]) style |= WS_VSCROLL;
  // A CHECK shows its label; a SECRET and a CHOICE start with no text.
  FormPiece start = field.kind == FormKind::kCheck ? field.label : field.value;
  if (field.kind == FormKind::kSecret || field.kind == FormKind::kChoice) start = FormPiece{};
  if (field.kind == FormKind::kChoice) box.height = layout.dropHeights[index];
  HWND control = MakeControl(dialog, look.className, Shown(call.text, start, look.limit > 0 ? look.limit : kDialogFieldLimit, piece),
                             style, look.exStyle, box, IDC_FORM_FIELD + 1 + index);
  if (look.limit > 0) SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(look.limit), 0);
  if (field.ticked) SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
  if (field.kind != FormKind::kChoice) return;
  ChoiceOptions options(call.text, field.value);
  FormPiece option;
  bool marked = false;
  while (options.Next(&option, &marked)) {
    SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Shown(call.text, option, ~size_t{0}, piece)));
  }
  SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(field.chosen), 0);
}

void MakeControls(HWND dialog, const FormCall& call, const TextBuffer& message, const FormLayout& layout) {
  const FormDescription& form = call.form;
  if (layout.message.height > 0) {
    // Read-only: it can be selected and copied, and it scrolls where it is
    // cut, but it takes no part in the Tab order. Without margins, as the
    // ruler measured it: its text in line with the labels.
    HWND shown = MakeControl(dialog, "EDIT", "", ES_MULTILINE | ES_READONLY | (layout.messageScrolls ? WS_VSCROLL : 0), 0,
                             layout.message, IDC_FORM_MESSAGE);
    SendMessageA(shown, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SetWindowTextA(shown, message.c_str());
  }
  TextBuffer piece;
  for (int i = 0; i < form.fieldCount; ++i) {
    if (form.fields[i].kind != FormKind::kCheck) {
      MakeControl(dialog, "STATIC", Shown(call.text, form.fields[i].label, kDialogFieldLimit, &piece),
                  WS_GROUP | SS_LEFT | SS_ENDELLIPSIS, 0, layout.labels[i], IDC_FORM_LABEL + 1 + i);
    }
    MakeField(dialog, call, i, layout, &piece);
  }
  if (layout.note.height > 0) {
    MakeControl(dialog, "STATIC", "", WS_GROUP | SS_LEFT | SS_ENDELLIPSIS, 0, layout.note, IDC_FORM_NOTE);
  }
  for (int i = 0; i < form.buttonCount; ++i) {
    MakeControl(dialog, "BUTTON", ButtonCaption(call, i, &piece), WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                0, layout.buttons[i], kButtonIds[i]);
  }
  SendMessageA(dialog, DM_SETDEFID, IDC_BUTTON1, 0);
}

void ShowCount(HWND dialog, FormCall* call) {
  char shown[kDialogFieldLimit + 16];
  CountdownCaption(call->firstCaption.c_str(), call->firstCaption.size(), call->secondsLeft, shown, sizeof shown);
  SetDlgItemTextA(dialog, IDC_BUTTON1, shown);
}

// For good: once the user has started to answer, the clock never takes the
// dialog away.
void StopCountdown(FormCall* call) {
  if (call->hook == nullptr) return;
  KillTimer(call->dialog, kCountdownTimer);
  UnhookWindowsHookEx(call->hook);
  call->hook = nullptr;
  call->secondsLeft = 0;
  SetDlgItemTextA(call->dialog, IDC_BUTTON1, call->firstCaption.c_str());
}

bool IsPersonsInput(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

// The dialog's own modal loop hands every message it takes from the queue
// to the thread's message filters first (CallMsgFilter, MSGF_DIALOGBOX):
// the keys and clicks meant for any of the form's windows.
LRESULT CALLBACK StopCountdownOnInput(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (message->hwnd != nullptr && IsPersonsInput(message->message)) {
      if (FormCall* call = FormOf(GetAncestor(message->hwnd, GA_ROOT))) StopCountdown(call);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void StartCountdown(HWND dialog, FormCall* call) {
  if (call->form.seconds <= 0) return;
  // Without the hook no key or click would stop the clock: then there is
  // no countdown, rather than one the user could not stop.
  call->hook = SetWindowsHookExA(WH_MSGFILTER, StopCountdownOnInput, nullptr, GetCurrentThreadId());
  if (call->hook == nullptr) return;
  call->secondsLeft = call->form.seconds;
  ShowCount(dialog, call);
  SetTimer(dialog, kCountdownTimer, 1000, nullptr);
}

void ShowForm(HWND dialog, DialogRequest* request) {
  FormCall* call = static_cast<FormCall*>(request->reading());
  call->dialog = dialog;
  SetPropA(dialog, FormProperty, call);
  RequestFields title(request, kDialogFieldLimit);
  SetWindowTextA(dialog, title.Field(1));
  const HeldField message(request, 2);
  TextBuffer shownMessage;
  AppendWithLineEnds(&shownMessage, message.text(), message.length());

  const FormFrame frame = MeasureFrame(dialog);
  FormMeasures measures;
  int32_t messageLines = 0;
  {
    Ruler ruler(dialog, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    measures = Measure(dialog, *call, &ruler, frame);
    if (shownMessage.size() > 0) {
      measures.messageWidth = ruler.WidestLine(shownMessage.c_str());
      if (measures.messageWidth < 1) measures.messageWidth = 1;
      messageLines = ruler.Lines(&shownMessage, FormMessageWidth(measures));
    }
  }
  const FormLayout layout = LayOutForm(measures, messageLines);
  MakeControls(dialog, *call, shownMessage, layout);

  const FormBox place = CentredOver(frame.over, frame.work, layout.clientWidth + measures.frameWidth,
                                    layout.clientHeight + measures.frameHeight);
  SetWindowPos(dialog, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);

  ButtonCaption(*call, 0, &call->firstCaption);
  StartCountdown(dialog, call);
  SetFocus(call->form.fieldCount > 0 ? FieldControl(dialog, 0) : GetDlgItem(dialog, IDC_BUTTON1));
}

// A '|' cannot reach a value: whatever put it there (a key, a paste, a
// drop), it is taken out again at once, with the system's beep, and the
// caret stays where the user left it.
void RefuseBars(HWND entry, int limit) {
  EntryText text(entry, limit);
  char* bytes = text.text();
  DWORD caret = 0;
  SendMessageA(entry, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  size_t kept = 0;
  DWORD caretKept = caret;
  for (size_t i = 0; i < text.length(); ++i) {
    if (bytes[i] == '|') {
      if (i < caret) --caretKept;
      continue;
    }
    bytes[kept++] = bytes[i];
  }
  if (kept == text.length()) return;
  bytes[kept] = 0;
  SetWindowTextA(entry, bytes);
  SendMessageA(entry, EM_SETSEL, caretKept, caretKept);
  MessageBeep(MB_OK);
}

// The index of the first required field left empty (unticked, nothing
// chosen), or -1.
int FirstUnfilled(HWND dialog, const FormDescription& form) {
  for (int i = 0; i < form.fieldCount; ++i) {
    const FormField& field = form.fields[i];
    if (!field.required) continue;
    HWND control = FieldControl(dialog, i);
    bool filled = true;
    switch (field.kind) {
      case FormKind::kCheck: filled = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED; break;
      case FormKind::kChoice: filled = SendMessageA(control, CB_GETCURSEL, 0, 0) != CB_ERR; break;
      case FormKind::kText:
      case FormKind::kNote:
      case FormKind::kSecret: filled = TextLength(control) > 0; break;
    }
    if (!filled) return i;
  }
  return -1;
}

// Button 1 held back: the field gets the keyboard and the note says why.
void ShowUnfilled(HWND dialog, const FormCall& call, int index) {
  const FormField& field = call.form.fields[index];
  TextBuffer label;
  Shown(call.text, field.label, kDialogFieldLimit, &label);
  char shown[kDialogFieldLimit + 1];
  LabelShown(label.c_str(), label.size(), shown);
  const char* asked = field.kind == FormKind::kCheck ? "tick" : field.kind == FormKind::kChoice ? "choose" : "fill in";
  char note[kDialogFieldLimit + 32];
  wsprintfA(note, "Please %s \"%s\".", asked, shown);
  SetDlgItemTextA(dialog, IDC_FORM_NOTE, note);
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(FieldControl(dialog, index)), TRUE);
  MessageBeep(MB_ICONEXCLAMATION);
}

// The option chosen in a CHOICE, whole.
void AppendChosenOption(TextBuffer* result, HWND list, LRESULT chosen) {
  const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen), 0);
  TextBuffer option;
  if (length < 0 || !option.Reserve(static_cast<size_t>(length) + 1)) return;
  const LRESULT copied = SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(option.data()));
  if (copied > 0) result->Append(option.data(), static_cast<size_t>(copied));
}

// `marker` ("#1", "#T", ...), then every field's value after a '|': a
// CHECK as 1 or 0, a CHOICE as its option's text, a NOTE with its line
// ends as the host's paragraph marks. A '|' that reached a field unseen
// (a multi-line edit reports no change for a text set from outside) is
// left out here too.
void EndWithValues(HWND dialog, const FormCall& call, const char* marker) {
  TextBuffer* result = StartResult(dialog, marker);
  if (result == nullptr) return;
  for (int i = 0; i < call.form.fieldCount; ++i) {
    const FormKind kind = call.form.fields[i].kind;
    HWND control = FieldControl(dialog, i);
    result->Append("|", 1);
    if (kind == FormKind::kCheck) {
      result->Append(SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0", 1);
    } else if (kind == FormKind::kChoice) {
      const LRESULT chosen = SendMessageA(control, CB_GETCURSEL, 0, 0);
      if (chosen != CB_ERR) AppendChosenOption(result, control, chosen);
    } else {
      EntryText text(control, LimitOf(kind));
      const char* bytes = text.text();
      for (size_t j = 0; j < text.length(); ++j) {
        if (bytes[j] == '|' || (bytes[j] == '\n' && j > 0 && bytes[j - 1] == '\r')) continue;
        result->Append(bytes + j, 1);
      }
    }
  }
  EndWithComposedResult(dialog);
}

void OnCommand(HWND dialog, FormCall* call, int id, int code) {
  const int field = id - IDC_FORM_FIELD - 1;
  if (field >= 0 && field < call->form.fieldCount) {
    // A change of a field's own making is the user's: a paste, a tick or a
    // choice the filter of keys and clicks would not see.
    if (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE) StopCountdown(call);
    const FormKind kind = call->form.fields[field].kind;
    if (code == EN_CHANGE && IsEntry(kind)) RefuseBars(FieldControl(dialog, field), LimitOf(kind));
    return;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDOK:
    case IDC_BUTTON1: {
      const int unfilled = FirstUnfilled(dialog, call->form);
      if (unfilled >= 0) {
        StopCountdown(call);
        ShowUnfilled(dialog, *call, unfilled);
        return;
      }
      EndWithValues(dialog, *call, kButtonMarkers[0]);
      return;
    }
    case IDC_BUTTON2: EndWithValues(dialog, *call, kButtonMarkers[1]); return;
    case IDC_BUTTON3: EndWithValues(dialog, *call, kButtonMarkers[2]); return;
    case IDCANCEL: EndCancelled(dialog); return;
    default: return;
  }
}

INT_PTR CALLBACK FormProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ShowForm(dialog, BeginRequest(dialog, lParam));
    return FALSE;
  }
  FormCall* call = FormOf(dialog);
  if (call == nullptr) return FALSE;
  switch (message) {
    case WM_CLOSE:
      CancelOnClose(dialog);
      break;
    case WM_COMMAND:
      OnCommand(dialog, call, LOWORD(wParam), HIWORD(wParam));
      break;
    case WM_TIMER:
      if (wParam != kCountdownTimer || call->hook == nullptr) break;
      if (--call->secondsLeft > 0) {
        ShowCount(dialog, call);
      } else {
        // The values as they stand: a required field is not waited for.
        StopCountdown(call);
        EndWithValues(dialog, *call, "#T");
      }
      break;
    case WM_DESTROY:
      StopCountdown(call);
      RemovePropA(dialog, FormProperty);
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void FormFunction(HostHandle parameter, HostHandle result) {
  FormCall call;
  RunDialogFunction(parameter, result, IDD_FORM, ReadFormRequest, &call, FormProcedure, kLargeRequest,
                    kConvertResult);
}
