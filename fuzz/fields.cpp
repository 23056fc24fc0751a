// Field reading (checked against the byte-by-byte reader), conversion,
// the three line readings and their terminated copies, the message box's fields,
// the title search, the pop-up placement, the progress window's commands,
// the file dialog's kind and file types, and the character round trip
// on arbitrary bytes: no read or write outside the buffers, whatever the
// text, field number or limit. The check list's lines, put back together,
// give the text again, and the index of them finds each line's first
// occurrence.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/file_types.h"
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

// Both field readers stay inside their buffers, and the quick one reads
// the same bytes as the byte-by-byte one.
void CheckFieldReaders(const unsigned char* data, size_t size, const char* text, int16_t field, uint32_t limit) {
  std::vector<char> buffer(limit + 1);
  const int32_t length = ScanField(data, static_cast<int32_t>(size), field, limit, buffer.data(), kMacRomanToAnsi);
  if (length < 0 || static_cast<uint32_t>(length) > limit) __builtin_trap();
  std::vector<char> expected(limit + 1);
  const int32_t expectedLength =
      ScanFieldByteByByte(data, static_cast<int32_t>(size), field, limit, expected.data(), kMacRomanToAnsi);
  if (length != expectedLength || std::memcmp(buffer.data(), expected.data(), static_cast<size_t>(length)) != 0) {
    __builtin_trap();
  }
  int32_t textLength = 0;
  ReadTextField(text, field, limit, buffer.data(), &textLength);
  if (textLength < 0 || static_cast<uint32_t>(textLength) > limit) __builtin_trap();
}

// Every line `Lines` cuts lies inside the text and holds no carriage
// return, and each comes out of TerminatedLines the same, terminated.
template <class Lines>
std::vector<std::string> CheckLineReader(const char* text, size_t size) {
  std::vector<std::string> lines;
  Lines cut(text, size);
  TerminatedLines<Lines> terminated(text, size);
  const char* line = nullptr;
  size_t length = 0;
  while (cut.Next(&line, &length)) {
    if (line < text || line + length > text + size || std::memchr(line, '\r', length) != nullptr) __builtin_trap();
    char* copy = nullptr;
    size_t copyLength = 0;
    if (!terminated.Next(&copy, &copyLength) || copyLength != length || copy[length] != 0 ||
        std::memcmp(copy, line, length) != 0) {
      __builtin_trap();
    }
    lines.emplace_back(line, length);
  }
  char* copy = nullptr;
  size_t copyLength = 0;
  if (terminated.Next(&copy, &copyLength)) __builtin_trap();
  return lines;
}

// The three ways to cut a field into lines: none empty; every carriage
// return ends one, so nothing is lost; the check list's, which put back
// together give the text again.
std::vector<std::string> CheckLineReaders(const char* text, size_t size) {
  for (const std::string& line : CheckLineReader<NonEmptyLines>(text, size)) {
    if (line.empty()) __builtin_trap();
  }
  const std::vector<std::string> all = CheckLineReader<AllLines>(text, size);
  size_t bytes = 0;
  for (const std::string& line : all) bytes += line.size();
  if (all.empty() || bytes + all.size() - 1 != size) __builtin_trap();
  std::vector<std::string> checkList = CheckLineReader<CheckLines>(text, size);
  std::string joined;
  for (size_t i = 0; i < checkList.size(); ++i) joined += (i > 0 ? "\r" : "") + checkList[i];
  const std::string original(text, size);
  if (joined != original && joined + "\r" != original) __builtin_trap();
  return checkList;
}

// The index of the check list's lines finds each line's first occurrence.
void CheckFirstItemIndex(const std::vector<std::string>& lines) {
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
}

void CheckMessageBoxFields(const unsigned char* data, size_t size) {
  MessageBoxFields message;
  ReadMessageBoxFields(data, static_cast<int32_t>(size), &message);
  if (std::strlen(message.text) > 249 || std::strlen(message.title) > 249) __builtin_trap();
}

// Any bytes shown in a dialog and handed back unchanged reach the host as
// the bytes they came from.
void CheckRoundTrip(const unsigned char* data, size_t size) {
  std::vector<char> shown(data, data + size);
  ConvertText(shown.data(), static_cast<int32_t>(size), kMacRomanToAnsiText);
  if (AnsiToMacRoman(shown.data(), static_cast<int32_t>(size)) != static_cast<int32_t>(size)) __builtin_trap();
  if (size > 0 && std::memcmp(shown.data(), data, size) != 0) __builtin_trap();
}

// The text's first half as a title, the rest as the search text.
void CheckTitleSearch(const char* text, size_t size) {
  TitleContains(text, size / 2, text + size / 2, size - size / 2);
  IsMainFrameKeyword(text, static_cast<int32_t>(size));
}

// The text's bytes as the four placement fields, cut at its first zeros.
void CheckPopupPlacement(const char* text, size_t size) {
  const char* end = text + size;
  const char* fields[4] = {text, text, text, text};
  for (int i = 1; i < 4; ++i) {
    const char* nul = fields[i - 1] + std::strlen(fields[i - 1]);
    fields[i] = nul < end ? nul + 1 : nul;
  }
  const PopupPlacement placement = PlacementFromFields(fields[0], fields[1], fields[2], fields[3]);
  PopupCornerFrom(placement.x, placement.y, placement.width, placement.height, placement);
}

// The command as the whole text; its numbers as the progress window reads
// them from two fields of it.
void CheckProgressCommand(const char* text, size_t size) {
  const unsigned commands = ProgressCommands(text);
  if ((commands & kProgressSetStep) && (commands & kProgressStep)) __builtin_trap();
  const int32_t a = ReadNumber(text);
  const int32_t b = ReadNumber(text + size / 2);
  const ProgressRange range = RangeFromBounds(a, b);
  PackRange(range);
  int32_t step = 0;
  StepOver(range, a, &step);
  StepOver({a, b}, b, &step);
}

// The text as the file dialog's kind and as its types field: the filter
// ends in its two NULs, every type's first extension lies inside it, and
// a type beyond the last has none.
void CheckFileTypes(const char* text, size_t size) {
  ReadFileDialogKind(text, size);
  TextBuffer filter;
  if (!AppendFileFilter(text, size, &filter)) return;
  const char* data = filter.c_str();
  const size_t length = filter.size();
  if (length < 2 || data[length - 1] != 0 || data[length - 2] != 0) __builtin_trap();
  unsigned long types = 0;
  for (size_t i = 0; i + 1 < length; ++i) types += data[i] == 0;
  types /= 2;
  for (unsigned long index = 0; index <= types + 1; ++index) {
    const FilterPiece extension = FirstExtension(data, length, index);
    if (extension.length > 0 &&
        (extension.text < data || extension.text + extension.length > data + length || index == 0 || index > types)) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int16_t field = static_cast<int16_t>(data[0] | (data[1] << 8));
  const uint32_t limit = data[2];
  data += 3;
  size -= 3;
  // The same bytes terminated, for the readers of terminated texts.
  std::vector<char> text(data, data + size);
  text.push_back(0);

  CheckFieldReaders(data, size, text.data(), field, limit);
  CheckFirstItemIndex(CheckLineReaders(text.data(), size));
  CheckMessageBoxFields(data, size);
  CheckTitleSearch(text.data(), size);
  CheckPopupPlacement(text.data(), size);
  CheckProgressCommand(text.data(), size);
  CheckFileTypes(text.data(), size);
  CheckRoundTrip(data, size);
  return 0;
}
