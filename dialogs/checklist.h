// The check list of the check box dialogs: a list view in report view with
// a check box on every item, one column and no header. It is made when its
// dialog starts and goes with it, whichever way the dialog ends.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "dialogs/textbuffer.h"

class CheckList {
 public:
  // Makes the list at `rect` (the dialog's client coordinates) as control
  // IDC_CHECKLIST of `dialog`, with its check boxes and its one column, and
  // keeps its owner with the dialog. Null when no list could be made.
  static HWND Create(HWND dialog, const RECT& rect);

  // WM_DESTROY of the dialog: the list is destroyed and its owner released.
  static void Destroy(HWND dialog);

 private:
  explicit CheckList(HWND window) : window_(window) {}
  ~CheckList();
  CheckList(const CheckList&) = delete;
  CheckList& operator=(const CheckList&) = delete;
  // Only Create makes one and only Destroy frees it, on the plug-in's
  // allocation path.
  template <class T, class... Args>
  friend T* NewObject(Args&&... args);
  template <class T>
  friend void FreeObject(T* object);

  HWND window_;
};

// Inserts one item per line of the first `length` bytes of `text`, in text
// order: empty lines make empty items, but a final carriage return adds no
// empty last item; a text without any carriage return is one item.
void FillCheckListFromText(HWND list, const char* text, size_t length);

// Which entries the tick lines tick, found from the two fields' texts: the
// list view's own lookup would walk the list from its first item for every
// line.
class TickedEntries {
 public:
  TickedEntries() = default;
  ~TickedEntries();
  TickedEntries(const TickedEntries&) = delete;
  TickedEntries& operator=(const TickedEntries&) = delete;

  // For every line of `ticks`, the first line of `entries` that LVM_FINDITEMA
  // would find for it once the entries are items: whole texts equal, case
  // not regarded. False when the memory for it ran out.
  bool Find(const char* entries, size_t entriesLength, const char* ticks, size_t ticksLength);

  // Ticks them in the list filled from the same entries.
  void TickIn(HWND list) const;

 private:
  size_t MarksSize() const { return static_cast<size_t>(count_) + 1; }

  unsigned char* marks_ = nullptr;
  int32_t count_ = 0;
};

// Ticks, in a filled list, the first item LVM_FINDITEMA finds for every
// line of the text (whole text equal, case not regarded). A line that names
// no item is passed over. One walk of the list per line: for when the
// memory for TickedEntries ran out.
void CheckListedItems(HWND list, const char* text, size_t length);

// Whether item `item` counts as ticked: its state image is anything but
// the empty box.
bool IsItemTicked(HWND list, int item);

// Appends item `item`'s whole text, however long.
bool AppendItemText(HWND list, int item, TextBuffer* text);
