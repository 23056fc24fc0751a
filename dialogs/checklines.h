// The lines of a check list's entries field and of its tick field. Needs no
// Windows header.
#pragma once

#include <cstddef>

// Cuts a text into lines at carriage returns. Unlike NextLine, an empty
// line counts (an empty entry is an item, and an empty tick line looks for
// one); only what follows the last carriage return is no line when it is
// empty, so a field that ends with a carriage return has no empty last
// line. A text without any carriage return is one line, also when empty. A
// line feed is an ordinary character.
class CheckLines {
 public:
  CheckLines(const char* text, size_t length) : next_(text), end_(text + length), start_(text) {}

  // The next line, not terminated; false when no line is left.
  bool Next(const char** line, size_t* length);

 private:
  const char* next_;
  const char* end_;
  const char* start_;
  bool done_ = false;
};
