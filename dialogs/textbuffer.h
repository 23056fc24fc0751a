// A text that grows while a result is composed, so that no result is ever
// cut to a size guessed in advance. Needs no Windows header.
#pragma once

#include <cstddef>

#include "host/memory.h"

class TextBuffer {
 public:
  TextBuffer() = default;
  ~TextBuffer();
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Each returns false, and leaves the text as it was, when no memory is
  // left; failed() then stays true until Clear.
  bool Append(const char* text, size_t length);
  bool Append(const char* text);
  bool Reserve(size_t capacity);

  // Empties the text (wiping it) and keeps the block for reuse.
  void Clear();

  // Always terminated; "" before the first append.
  const char* c_str() const { return data_ != nullptr ? data_ : ""; }
  // Writable for in-place conversion; null before the first append.
  char* data() { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool failed() const { return failed_; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;  // bytes of data_, terminator included
  bool failed_ = false;
};
