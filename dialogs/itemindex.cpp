/*
 * Keeps, for each byte key, the first item added with it, in a hash table that probes linearly.
 * Each slot holds the key's hash, its item, and where its bytes lie in keys_, so a probe compares
 * hash and length before any bytes. Add grows the table before probing so that at least half the
 * slots stay free, which is what lets SlotOf's walk stop at a free slot. Find on a table that was
 * never grown answers -1 without probing.
 */
#include "dialogs/itemindex.h"

#include <cstring>

#include "host/memory.h"

namespace {

// FNV-1a: keys are short, and any spread will do.
uint32_t HashOf(const char* key, size_t length) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(key[i]);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

FirstItemIndex::~FirstItemIndex() { GiveBackBlock(slots_, capacity_ * sizeof(Slot)); }

size_t FirstItemIndex::SlotOf(uint32_t hash, const char* key, size_t length) const {
  const size_t mask = capacity_ - 1;
  size_t at = hash & mask;
  // Never full (Grow keeps half the slots free), so the walk ends.
  while (slots_[at].item >= 0) {
    const Slot& slot = slots_[at];
    if (slot.hash == hash && slot.length == length && std::memcmp(keys_.c_str() + slot.offset, key, length) == 0) {
      break;
    }
    at = (at + 1) & mask;
  }
  return at;
}

bool FirstItemIndex::Grow() {
  const size_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
  // A doubled capacity that wraps, or a slot block whose byte size would overflow, refuses to
  // grow.
  if (capacity < capacity_ || capacity > SIZE_MAX / sizeof(Slot)) return false;
  Slot* slots = static_cast<Slot*>(TakeBlock(capacity * sizeof(Slot)));
  if (slots == nullptr) return false;
  for (size_t i = 0; i < capacity; ++i) slots[i].item = -1;
  Slot* old = slots_;
  const size_t oldCapacity = capacity_;
  slots_ = slots;
  capacity_ = capacity;
  for (size_t i = 0; i < oldCapacity; ++i) {
    if (old[i].item < 0) continue;
    // Each slot is placed again by its stored hash, so no key is hashed twice; every new slot was
    // marked free (-1) above.
    size_t at = old[i].hash & (capacity_ - 1);
    while (slots_[at].item >= 0) at = (at + 1) & (capacity_ - 1);
    slots_[at] = old[i];
  }
  GiveBackBlock(old, oldCapacity * sizeof(Slot));
  return true;
}

bool FirstItemIndex::Add(const char* key, size_t length, int32_t item) {
  if (item < 0) return false;
  // With 64 slots, the 32nd add passes (32 * 2 is not over 64); the 33rd grows to 128 first, even
  // when its key is already held.
  if ((count_ + 1) * 2 > capacity_ && !Grow()) return false;
  const uint32_t hash = HashOf(key, length);
  const size_t at = SlotOf(hash, key, length);
  if (slots_[at].item >= 0) return true;  // an earlier item has it
  // The offset is taken before the append, so it points at the first byte of this key in keys_.
  const size_t offset = keys_.size();
  if (!keys_.Append(key, length)) return false;
  slots_[at] = {hash, item, offset, length};
  ++count_;
  return true;
}

int32_t FirstItemIndex::Find(const char* key, size_t length) const {
  if (capacity_ == 0) return -1;
  return slots_[SlotOf(HashOf(key, length), key, length)].item;
}
