#include "dialogs/checklist.h"

#include <commctrl.h>

#include "dialogs/itemindex.h"
#include "dialogs/lines.h"
#include "host/memory.h"
#include "resources/resource.h"

namespace {

constexpr DWORD kCheckListStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER;
// The column leaves room for the vertical scroll bar.
constexpr int kColumnMargin = 20;
constexpr int kUnticked = 1;
constexpr int kTicked = 2;

void SetItemStateImage(HWND list, int item, int image) {
  LVITEMA state = {};
  state.stateMask = LVIS_STATEIMAGEMASK;
  state.state = INDEXTOSTATEIMAGEMASK(image);
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
}

int FindItem(HWND list, const char* text) {
  LVFINDINFOA find = {};
  find.flags = LVFI_STRING;
  find.psz = text;
  return static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

// Reads item `item`'s text, which LVM_GETITEMTEXTA copies into a buffer of
// a size we give: a copy that fills the buffer may have been cut, so the
// buffer doubles until the text fits. Returns the length, or -1 without
// memory.
int ReadItemText(HWND list, int item, TextBuffer* buffer) {
  size_t size = 256;
  for (;;) {
    if (!buffer->Reserve(size)) return -1;
    LVITEMA text = {};
    text.iSubItem = 0;
    text.pszText = buffer->data();
    text.cchTextMax = static_cast<int>(size);
    text.pszText[0] = 0;
    const int length = static_cast<int>(
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&text)));
    if (length < 0) return -1;
    if (static_cast<size_t>(length) + 1 < size) return length;
    if (size > (1u << 30)) return -1;
    size *= 2;
  }
}

// The key under which LVM_FINDITEMA finds a text. With LVFI_STRING the list
// view compares the whole of its own item text with the searched text, both
// widened from the ANSI code page as LVM_INSERTITEMA and LVM_FINDITEMA
// widen them, by the case-blind comparison of the user's locale: a
// collation, not a character fold, in which "ß" equals "ss", "æ" equals
// "ae" and a soft hyphen counts for nothing. Two texts are equal under it
// exactly when their sort keys made with the same flags are equal, so sort
// keys serve as the index's keys.
class FindKeys {
 public:
  bool Of(const char* text, size_t length, const char** key, size_t* keyLength) {
    // No code page makes more characters than bytes.
    if (length > 0x7FFFFFFEu || !wide_.Reserve((length + 1) * sizeof(WCHAR))) return false;
    WCHAR* wide = reinterpret_cast<WCHAR*>(wide_.data());
    const int count = static_cast<int>(length);
    const int made = count == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text, count, wide, count);
    if (made < 0 || (made == 0 && count != 0)) return false;
    wide[made] = 0;
    // The key buffer is tried as it is first: asking for the size of every
    // key would double the calls.
    const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    if (!key_.Reserve(256)) return false;
    int keyMade = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide, -1, reinterpret_cast<WCHAR*>(key_.data()),
                               static_cast<int>(key_.capacity()));
    if (keyMade <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
      const int needed = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide, -1, nullptr, 0);
      if (needed <= 0 || !key_.Reserve(static_cast<size_t>(needed))) return false;
      keyMade = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide, -1, reinterpret_cast<WCHAR*>(key_.data()), needed);
    }
    if (keyMade <= 0) return false;
    *key = key_.c_str();
    *keyLength = static_cast<size_t>(keyMade);
    return true;
  }

 private:
  TextBuffer wide_;
  TextBuffer key_;
};

CheckList* OwnerOf(HWND dialog) { return reinterpret_cast<CheckList*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

}  // namespace

HWND CheckList::Create(HWND dialog, const RECT& rect) {
  // The host need not have registered the common controls' classes.
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  HWND window = CreateWindowExA(0, WC_LISTVIEWA, "", kCheckListStyle, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, dialog, reinterpret_cast<HMENU>(IDC_CHECKLIST),
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
  if (window == nullptr) return nullptr;
  CheckList* owner = NewObject<CheckList>(window);
  if (owner == nullptr) {
    DestroyWindow(window);
    return nullptr;
  }
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(owner));

  // Mask 0: every other extended style goes off.
  SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES);
  RECT outer;
  GetWindowRect(window, &outer);
  LVCOLUMNA column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.fmt = LVCFMT_LEFT;
  // A list narrower than the margin gets an empty column: a negative width
  // would be taken for one of the list view's autosize requests.
  column.cx = outer.right - outer.left > kColumnMargin ? outer.right - outer.left - kColumnMargin : 0;
  column.pszText = const_cast<char*>("");
  SendMessageA(window, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  return window;
}

void CheckList::Destroy(HWND dialog) {
  CheckList* owner = OwnerOf(dialog);
  if (owner == nullptr) return;
  SetWindowLongPtrA(dialog, DWLP_USER, 0);
  FreeObject(owner);
}

CheckList::~CheckList() {
  if (IsWindow(window_)) DestroyWindow(window_);
}

TickedEntries::~TickedEntries() { GiveBackBlock(marks_, MarksSize()); }

bool TickedEntries::Find(const char* entries, size_t entriesLength, const char* ticks, size_t ticksLength) {
  // Asking LVM_FINDITEMA for every tick line would walk the list from its
  // first item each time. One walk over the entries builds an index instead.
  FindKeys keys;
  FirstItemIndex index;
  CheckLines entryLines(entries, entriesLength);
  const char* line = nullptr;
  size_t lineLength = 0;
  const char* key = nullptr;
  size_t keyLength = 0;
  int32_t count = 0;
  while (entryLines.Next(&line, &lineLength)) {
    if (!keys.Of(line, lineLength, &key, &keyLength) || !index.Add(key, keyLength, count)) return false;
    ++count;
  }
  GiveBackBlock(marks_, MarksSize());
  marks_ = static_cast<unsigned char*>(TakeZeroedBlock(static_cast<size_t>(count) + 1));
  if (marks_ == nullptr) return false;
  count_ = count;
  CheckLines tickLines(ticks, ticksLength);
  while (tickLines.Next(&line, &lineLength)) {
    if (!keys.Of(line, lineLength, &key, &keyLength)) return false;
    const int32_t entry = index.Find(key, keyLength);
    if (entry >= 0) marks_[entry] = 1;
  }
  return true;
}

void TickedEntries::TickIn(HWND list) const {
  for (int32_t entry = 0; entry < count_; ++entry) {
    if (marks_[entry] != 0) SetItemStateImage(list, entry, kTicked);
  }
}

void FillCheckListFromText(HWND list, const char* text, size_t length) {
  TerminatedLines<CheckLines> lines(text, length);
  char* line = nullptr;
  size_t lineLength = 0;
  int item = 0;
  while (lines.Next(&line, &lineLength)) {
    LVITEMA entry = {};
    entry.mask = LVIF_TEXT;
    entry.iItem = item++;
    entry.pszText = line;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&entry));
  }
}

void CheckListedItems(HWND list, const char* text, size_t length) {
  TerminatedLines<CheckLines> lines(text, length);
  char* line = nullptr;
  size_t lineLength = 0;
  while (lines.Next(&line, &lineLength)) {
    const int item = FindItem(list, line);
    if (item >= 0) SetItemStateImage(list, item, kTicked);
  }
}

bool IsItemTicked(HWND list, int item) {
  const UINT state =
      static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK));
  return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) != kUnticked;
}

bool AppendItemText(HWND list, int item, TextBuffer* text) {
  TextBuffer buffer;
  const int length = ReadItemText(list, item, &buffer);
  return length >= 0 && text->Append(buffer.c_str(), static_cast<size_t>(length));
}
