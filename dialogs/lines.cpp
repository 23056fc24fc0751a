#include "dialogs/lines.h"

const char* NextLine(const char** cursor, size_t* length) {
  const char* p = *cursor;
  while (*p == '\r') ++p;
  if (*p == 0) {
    *cursor = p;
    return nullptr;
  }
  const char* start = p;
  while (*p != 0 && *p != '\r') ++p;
  *length = static_cast<size_t>(p - start);
  *cursor = p;
  return start;
}

bool NextLineKeepingEmpty(const char** cursor, const char* end, const char** line, size_t* length) {
  const char* start = *cursor;
  if (start == nullptr) return false;
  const char* p = start;
  while (p < end && *p != '\r') ++p;
  *line = start;
  *length = static_cast<size_t>(p - start);
  *cursor = p < end ? p + 1 : nullptr;
  return true;
}
