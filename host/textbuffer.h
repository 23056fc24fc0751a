// A text that grows while an answer is composed, so that no answer is ever
// cut to a size guessed in advance. Needs no Windows header.
#pragma once

#include <cstddef>

// Overwrites `size` bytes with zeros in a way the compiler cannot drop as a
// dead store: the bytes may be what a user typed into a password field.
void WipeBytes(void* bytes, size_t size);

// Wipes a block of `size` bytes and gives it back to the C heap. Every
// block of ours that may have held a typed text is released through here.
void ReleaseWiped(void* block, size_t size);

// Called with every wiped block just before it is freed. Test builds
// only: they watch that nothing typed outlives its block.
#ifdef MOVARA_TEST_HOOKS
typedef void (*ReleaseObserver)(const void* block, size_t size);
void SetReleaseObserver(ReleaseObserver observer);
void NoteWipedRelease(const void* block, size_t size);
#else
inline void NoteWipedRelease(const void*, size_t) {}
#endif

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
