// Field reading (checked against the byte-by-byte reader), conversion,
// both line splittings, the check list's lines, the message box's fields,
// the title search, the pop-up placement and the progress window's commands
// on arbitrary bytes: no read or write outside the buffers, whatever the
// text, field number or limit. The check list's lines, put back together,
// give the text again, and the index of them finds each line's first
// occurrence.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/checklines.h"
#include "dialogs/itemindex.h"
#include "dialogs/lines.h"
#include "dialogs/messagebox_fields.h"
#include "dialogs/popup_placement.h"
#include "host/charset.h"
#include "host/fields.h"
#include "progress/commands.h"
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
  std::vector<std::string> checkList;
  const char* checkLine = nullptr;
  while (checkLines.Next(&checkLine, &lineLength)) {
    if (std::memchr(checkLine, '\r', lineLength) != nullptr) __builtin_trap();
    checkList.emplace_back(checkLine, lineLength);
  }
  std::string joined;
  for (size_t i = 0; i < checkList.size(); ++i) joined += (i > 0 ? "\r" : "") + checkList[i];
  const std::string original(reinterpret_cast<const char*>(data), size);
  if (joined != original && joined + "\r" != original) __builtin_trap();
  FirstItemIndex index;
  for (size_t i = 0; i < checkList.size(); ++i) {
    if (!index.Add(checkList[i].data(), checkList[i].size(), static_cast<int32_t>(i))) __builtin_trap();
  }
  for (size_t i = 0; i < checkList.size(); ++i) {
    const int32_t first = index.Find(checkList[i].data(), checkList[i].size());
    if (first < 0 || checkList[static_cast<size_t>(first)] != checkList[i]) __builtin_trap();
    for (int32_t j = 0; j < first; ++j) {
      if (checkList[static_cast<size_t>(j)] == checkList[i]) __builtin_trap();
    }
  }

  // Every carriage return ends a line; nothing is lost, nothing read past the end.
  const char* all = text.data();
  const char* end = all + size;
  const char* line = nullptr;
  size_t lines = 0, bytes = 0;
  while (NextLineKeepingEmpty(&all, end, &line, &lineLength)) {
    if (line < text.data() || line + lineLength > end || std::memchr(line, '\r', lineLength) != nullptr) {
      __builtin_trap();
    }
    ++lines;
    bytes += lineLength;
  }
  if (lines == 0 || bytes + lines - 1 != size) __builtin_trap();

  MessageBoxFields message;
  ReadMessageBoxFields(data, static_cast<int32_t>(size), &message);
  if (std::strlen(message.text) > 249 || std::strlen(message.title) > 249) __builtin_trap();

  // The text's first half as a title, the rest as the search text.
  TitleContains(reinterpret_cast<const char*>(data), size / 2, reinterpret_cast<const char*>(data) + size / 2,
                size - size / 2);
  IsMainFrameKeyword(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));

  // The text's bytes as the four placement fields, cut at its first zeros.
  const char* fields[4] = {text.data(), text.data(), text.data(), text.data()};
  for (int i = 1; i < 4; ++i) {
    const char* nul = fields[i - 1] + std::strlen(fields[i - 1]);
    fields[i] = nul < end ? nul + 1 : nul;
  }
  const PopupPlacement placement = PlacementFromFields(fields[0], fields[1], fields[2], fields[3]);
  PopupCornerFrom(placement.x, placement.y, placement.width, placement.height, placement);

  // The command as the whole text; its numbers as the progress window
  // reads them from two fields of it.
  const unsigned commands = ProgressCommands(text.data());
  if ((commands & kProgressSetStep) && (commands & kProgressStep)) __builtin_trap();
  const int32_t a = ReadNumber(text.data());
  const int32_t b = ReadNumber(text.data() + size / 2);
  const ProgressRange range = RangeFromBounds(a, b);
  PackRange(range);
  int32_t step = 0;
  StepOver(range, a, &step);
  StepOver({a, b}, b, &step);

  AnsiToMacRoman(text.data(), static_cast<int32_t>(size));
  return 0;
}
