// Lists of entries inside one field: lines separated by carriage returns.
// Three readings, since the dialogs differ in how empty lines count; each
// is a reader over `length` bytes of a text with the same shape, so that
// the chore they share, TerminatedLines, takes the reader as its one
// parameter. A line feed, or a zero byte, is an ordinary character to all
// three. Needs no Windows header.
#pragma once

#include <cstddef>

#include "dialogs/textbuffer.h"

// The combo and list boxes that never show an empty item: leading carriage
// returns are skipped and a run of them separates like one, so no line is
// empty and a text of carriage returns alone has none.
class NonEmptyLines {
 public:
  NonEmptyLines(const char* text, size_t length) : next_(text), end_(text + length) {}
  // The next line, not terminated; false when no line is left.
  bool Next(const char** line, size_t* length);

 private:
  const char* next_;
  const char* end_;
};

// The captioned list box, whose every line is an entry: a text with n
// carriage returns has n + 1 lines, so an empty text is one empty line.
class AllLines {
 public:
  AllLines(const char* text, size_t length) : next_(text), end_(text + length) {}
  bool Next(const char** line, size_t* length);

 private:
  const char* next_;  // null after the last line
  const char* end_;
};

// A check list's entries field and its tick field: an empty line counts (an
// empty entry is an item, and an empty tick line looks for one); only what
// follows the last carriage return is no line when it is empty, so a field
// that ends with a carriage return has no empty last line. A text without
// any carriage return is one line, also when empty.
class CheckLines {
 public:
  CheckLines(const char* text, size_t length) : next_(text), end_(text + length), start_(text) {}
  bool Next(const char** line, size_t* length);

 private:
  const char* next_;
  const char* end_;
  const char* start_;
  bool done_ = false;
};

// The lines of a text as `Lines` cuts them, each handed out terminated, as
// the list and combo messages want them: they lie in a copy of the text,
// cut where each line ends. `Lines` reads the text itself, so a terminator
// written into the copy never ends a later line early.
template <class Lines>
class TerminatedLines {
 public:
  TerminatedLines(const char* text, size_t length)
      : text_(text), copied_(copy_.Reserve(length + 1) && copy_.Append(text, length)), lines_(text, length) {}
  TerminatedLines(const TerminatedLines&) = delete;
  TerminatedLines& operator=(const TerminatedLines&) = delete;

  // The next line, terminated; false when no line is left, or when there
  // was no memory for the copy.
  bool Next(char** line, size_t* length) {
    const char* start = nullptr;
    if (!copied_ || !lines_.Next(&start, length)) return false;
    *line = copy_.data() + (start - text_);
    (*line)[*length] = 0;
    return true;
  }

 private:
  const char* text_;
  TextBuffer copy_;
  bool copied_;
  Lines lines_;
};
