// A wide text of the plug-in's, for Windows' Unicode dialogs: a block of
// the one allocation path, wiped when it goes (it may hold a path the user
// typed).
#pragma once

#include <windows.h>

#include "host/memory.h"

class WideText {
 public:
  WideText() = default;
  ~WideText() { ReleaseWiped(text_, size_); }
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  // Room for `characters`, all zero, in place of what it held; false
  // without memory.
  bool Take(size_t characters) {
    ReleaseWiped(text_, size_);
    size_ = characters * sizeof(WCHAR);
    text_ = static_cast<WCHAR*>(TakeZeroedBlock(size_));
    if (text_ == nullptr) size_ = 0;
    return text_ != nullptr;
  }
  // Null before Take, or when no memory was left.
  WCHAR* text() const { return text_; }
  DWORD characters() const { return static_cast<DWORD>(size_ / sizeof(WCHAR)); }

 private:
  WCHAR* text_ = nullptr;
  size_t size_ = 0;
};
