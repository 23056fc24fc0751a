/*
 * Steps the three line readers over a text. Each Next hands back a pointer into the text itself
 * and a length, never a terminated copy, and leaves next_ where the following call resumes.
 */
#include "dialogs/lines.h"

#include <cstring>

bool NonEmptyLines::Next(const char** line, size_t* length) {
  const char* p = next_;
  while (p < end_ && *p == '\r') ++p;
  if (p == end_) {
    next_ = p;
    return false;
  }
  const char* start = p;
  while (p < end_ && *p != '\r') ++p;
  *line = start;
  *length = static_cast<size_t>(p - start);
  next_ = p;
  return true;
}

bool AllLines::Next(const char** line, size_t* length) {
  const char* start = next_;
  if (start == nullptr) return false;
  const void* cr = std::memchr(start, '\r', static_cast<size_t>(end_ - start));
  const char* stop = cr != nullptr ? static_cast<const char*>(cr) : end_;
  *line = start;
  *length = static_cast<size_t>(stop - start);
  // A null next_ marks the end, so a text that ends in a carriage return still yields a final
  // empty line: "a\r" gives "a", then "".
  next_ = cr != nullptr ? stop + 1 : nullptr;
  return true;
}

bool CheckLines::Next(const char** line, size_t* length) {
  if (done_) return false;
  const void* cr = std::memchr(next_, '\r', static_cast<size_t>(end_ - next_));
  if (cr != nullptr) {
    const char* stop = static_cast<const char*>(cr);
    *line = next_;
    *length = static_cast<size_t>(stop - next_);
    next_ = stop + 1;
    return true;
  }
  done_ = true;
  // The empty rest counts only when it is the whole text: "a\r" gives just "a", while "" gives one
  // empty line.
  if (next_ == end_ && next_ != start_) return false;
  *line = next_;
  *length = static_cast<size_t>(end_ - next_);
  return true;
}
