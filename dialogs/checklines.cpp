/*
 * Next steps next_ past each carriage return in turn, and done_ stops it once the text's rest has
 * been given.
 */
#include "dialogs/checklines.h"

#include <cstring>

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
  // An empty rest after a carriage return is no line, but an empty text still is one.
  if (next_ == end_ && next_ != start_) return false;
  *line = next_;
  *length = static_cast<size_t>(end_ - next_);
  return true;
}
