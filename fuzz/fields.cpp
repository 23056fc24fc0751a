// Field reading (checked against the byte-by-byte reader), conversion,
// line splitting, the message box's fields and the title search on
// arbitrary bytes: no read or write outside the buffers, whatever the text,
// field number or limit. The check list's lines, put back together, give
// the text again, and the index of them finds each line's first occurrence.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/checklines.h"
#include "dialogs/itemindex.h"
#include "dialogs/lines.h"
#include "dialogs/messagebox_fields.h"
#include "host/charset.h"
#include "host/fields.h"
#include "windows/names.h"

namespace {

// The field reader as first written, one byte at a time: the quick reader
// must give the same bytes on every input.
int32_t ScanFieldByteByByte(const unsigned char* data, int32_t size, int16_t field, uint32_t limit, char* buffer,
                            const unsigned char* table) {
  int32_t separators = 0;
  uint32_t stored = 0;
  for (int32_t i = 0; i < size && stored < limit; ++i) {
    const unsigned char byte = data[i];
    if (separators + 1 == field) {
      if (byte == '|') {
        if (stored > 0) break;
        ++separators;
      } else {
        buffer[stored++] = static_cast<char>(ConvertByte(byte, table));
      }
    } else if (byte == '|') {
      ++separators;
    }
  }
  return static_cast<int32_t>(stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int16_t field = static_cast<int16_t>(data[0] | (data[1] << 8));
  const uint32_t limit = data[2];
  data += 3;
  size -= 3;

  std::vector<char> buffer(limit + 1);
  const int32_t length = ScanField(data, static_cast<int32_t>(size), field, limit, buffer.data(), kMacRomanToAnsi);
  if (length < 0 || static_cast<uint32_t>(length) > limit) __builtin_trap();
  std::vector<char> expected(limit + 1);
  const int32_t expectedLength =
      ScanFieldByteByByte(data, static_cast<int32_t>(size), field, limit, expected.data(), kMacRomanToAnsi);
  if (length != expectedLength || std::memcmp(buffer.data(), expected.data(), static_cast<size_t>(length)) != 0) {
    __builtin_trap();
  }

  std::vector<char> text(data, data + size);
  text.push_back(0);
  int32_t textLength = 0;
  ReadTextField(text.data(), field, limit, buffer.data(), &textLength);
  if (textLength < 0 || static_cast<uint32_t>(textLength) > limit) __builtin_trap();

  const char* cursor = text.data();
  size_t lineLength = 0;
  while (const char* line = NextLine(&cursor, &lineLength)) {
    if (lineLength == 0 || std::memchr(line, '\r', lineLength) != nullptr) __builtin_trap();
  }

  CheckLines checkLines(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  const char* checkLine = nullptr;
  while (checkLines.Next(&checkLine, &lineLength)) {
    if (std::memchr(checkLine, '\r', lineLength) != nullptr) __builtin_trap();
    lines.emplace_back(checkLine, lineLength);
  }
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i > 0 ? "\r" : "") + lines[i];
  const std::string original(reinterpret_cast<const char*>(data), size);
  if (joined != original && joined + "\r" != original) __builtin_trap();
  FirstItemIndex index;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!index.Add(lines[i].data(), lines[i].size(), static_cast<int32_t>(i))) __builtin_trap();
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t first = index.Find(lines[i].data(), lines[i].size());
    if (first < 0 || lines[static_cast<size_t>(first)] != lines[i]) __builtin_trap();
    for (int32_t j = 0; j < first; ++j) {
      if (lines[static_cast<size_t>(j)] == lines[i]) __builtin_trap();
    }
  }

  MessageBoxFields message;
  ReadMessageBoxFields(data, static_cast<int32_t>(size), &message);
  if (std::strlen(message.text) > 249 || std::strlen(message.title) > 249) __builtin_trap();

  // The text's first half as a title, the rest as the search text.
  TitleContains(reinterpret_cast<const char*>(data), size / 2, reinterpret_cast<const char*>(data) + size / 2,
                size - size / 2);
  IsMainFrameKeyword(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));

  AnsiToMacRoman(text.data(), static_cast<int32_t>(size));
  return 0;
}
