/*
 * Keeps a growing, terminated text whose released blocks are always wiped. Append grows the
 * capacity by doubling from 64 through Reserve, which copies into a fresh block and wipes the old
 * one.
 */
#include "dialogs/textbuffer.h"

#include <cstring>

TextBuffer::~TextBuffer() { ReleaseWiped(data_, capacity_); }

bool TextBuffer::Reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  char* grown = static_cast<char*>(TakeBlock(capacity));
  if (grown == nullptr) {
    failed_ = true;
    return false;
  }
  // A fresh block rather than realloc: the old one is wiped before it goes.
  if (data_ != nullptr) std::memcpy(grown, data_, size_ + 1);
  else grown[0] = 0;
  ReleaseWiped(data_, capacity_);
  data_ = grown;
  capacity_ = capacity;
  return true;
}

bool TextBuffer::Append(const char* text, size_t length) {
  const size_t needed = size_ + length + 1;
  // needed drops below size_ only if the sum overflows; the text is then left unchanged.
  if (needed < size_) {
    failed_ = true;
    return false;
  }
  if (needed > capacity_) {
    size_t capacity = capacity_ < 64 ? 64 : capacity_;
    while (capacity < needed) capacity = capacity * 2 > capacity ? capacity * 2 : needed;
    if (!Reserve(capacity)) return false;
  }
  if (length > 0) std::memcpy(data_ + size_, text, length);
  size_ += length;
  data_[size_] = 0;
  return true;
}

bool TextBuffer::Append(const char* text) { return Append(text, std::strlen(text)); }

void TextBuffer::Clear() {
  if (data_ != nullptr) {
    WipeBytes(data_, capacity_);
  }
  size_ = 0;
  failed_ = false;
}
