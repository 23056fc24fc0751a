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
