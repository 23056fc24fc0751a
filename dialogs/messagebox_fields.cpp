/*
 * Reads a message box's parameter text into its three fields. It makes a bounded, terminated copy,
 * splits it at '|' into text, title and type number, then converts the text and title.
 */
#include "dialogs/messagebox_fields.h"

#include <cstring>

#include "host/charset.h"
#include "host/fields.h"

void ReadMessageBoxFields(const unsigned char* data, int32_t size, MessageBoxFields* fields) {
  constexpr size_t kMostRead = kStandardRequestLimit - 1;
  char copy[kStandardRequestLimit];
  // A null or non-positive input gives an empty copy; longer input is cut to kMostRead so the
  // terminator still fits.
  const size_t length = size <= 0 || data == nullptr ? 0 : static_cast<size_t>(size) < kMostRead ? static_cast<size_t>(size) : kMostRead;
  if (length > 0) std::memcpy(copy, data, length);
  copy[length] = 0;

  char* parts[3] = {fields->text, fields->title, nullptr};
  char number[kStandardRequestLimit];
  parts[2] = number;
  size_t start = 0;
  // Each part holds at most length bytes and fits its buffer. For example, "Hi|Box|4" gives "Hi",
  // "Box" and "4", while "Hi" alone leaves the other two empty once start passes length.
  for (int i = 0; i < 3; ++i) {
    size_t end = start;
    while (end < length && copy[end] != '|') ++end;
    const size_t count = start < length ? end - start : 0;
    if (count > 0) std::memcpy(parts[i], copy + start, count);
    parts[i][count] = 0;
    start = end + 1;
  }
  ConvertText(fields->text, static_cast<int32_t>(std::strlen(fields->text)), kMacRomanToAnsiText);
  ConvertText(fields->title, static_cast<int32_t>(std::strlen(fields->title)), kMacRomanToAnsiText);
  fields->type = static_cast<uint32_t>(ReadNumber(number));
}
