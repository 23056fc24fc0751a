// The first item of each key: many keys looked up among many items in
// linear time, where asking a list for each key from its first item would
// take time that grows with the square of the list. Needs no Windows header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dialogs/textbuffer.h"

class FirstItemIndex {
 public:
  FirstItemIndex() = default;
  ~FirstItemIndex();
  FirstItemIndex(const FirstItemIndex&) = delete;
  FirstItemIndex& operator=(const FirstItemIndex&) = delete;

  // Records `key` (bytes, compared whole) for `item` (0 or more), unless an
  // item added before holds the same key: items are added first to last. False, and
  // the index no longer to be trusted, when memory ran out.
  bool Add(const char* key, size_t length, int32_t item);

  // The first item added with `key`, or -1.
  int32_t Find(const char* key, size_t length) const;

 private:
  struct Slot {
    uint32_t hash;
    int32_t item;  // -1: free
    size_t offset;
    size_t length;
  };
  bool Grow();
  size_t SlotOf(uint32_t hash, const char* key, size_t length) const;

  Slot* slots_ = nullptr;
  size_t capacity_ = 0;  // a power of two, or 0
  size_t count_ = 0;
  TextBuffer keys_;  // every key recorded, one after the other
};
