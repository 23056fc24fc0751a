/*
 * Turns the request's kind word and types field into what the common file dialogs take.
 * AppendFileFilter writes NUL-ended label and pattern pieces in pairs, closed by an empty piece.
 * FirstExtension and AppendTypeExtensions walk that same layout pair by pair, and
 * AppendTypeExtensions calls FirstExtension once per type.
 */
#include "dialogs/file_types.h"

#include <cstring>

#include "dialogs/lines.h"

namespace {

// Only ASCII letters are upper-cased, so `word` must be upper case. "open" matches "OPEN", but
// "OPEN " does not.
bool SameWord(const char* text, size_t length, const char* word) {
  if (length != std::strlen(word)) return false;
  for (size_t i = 0; i < length; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

bool AppendType(TextBuffer* filter, const char* label, size_t labelLength, const char* patterns,
                size_t patternsLength) {
  static const char kEveryFile[] = "*.*";
  // Patterns are defaulted before the label, so a line "=" gets "*.*" as both its label and its
  // patterns.
  if (patternsLength == 0) {
    patterns = kEveryFile;
    patternsLength = sizeof kEveryFile - 1;
  }
  if (labelLength == 0) {
    label = patterns;
    labelLength = patternsLength;
  }
  return filter->Append(label, labelLength) && filter->Append("", 1) && filter->Append(patterns, patternsLength) &&
         filter->Append("", 1);
}

}  // namespace

FileDialogKind ReadFileDialogKind(const char* text, size_t length) {
  if (SameWord(text, length, "OPEN")) return FileDialogKind::kOpen;
  if (SameWord(text, length, "SAVE")) return FileDialogKind::kSave;
  if (SameWord(text, length, "FOLDER")) return FileDialogKind::kFolder;
  return FileDialogKind::kUnknown;
}

bool AppendFileFilter(const char* types, size_t length, TextBuffer* filter) {
  NonEmptyLines lines(types, length);
  const char* line = nullptr;
  size_t lineLength = 0;
  bool any = false;
  while (lines.Next(&line, &lineLength)) {
    const void* equals = std::memchr(line, '=', lineLength);
    // For "Text=*.txt" the label is the 4 bytes before the first '=' and the patterns are the 5
    // bytes after it; any later '=' stays in the patterns.
    const size_t labelLength = equals != nullptr ? static_cast<const char*>(equals) - line : lineLength;
    const char* patterns = equals != nullptr ? line + labelLength + 1 : line;
    const size_t patternsLength = equals != nullptr ? lineLength - labelLength - 1 : lineLength;
    if (!AppendType(filter, line, labelLength, patterns, patternsLength)) return false;
    any = true;
  }
  static const char kAllFiles[] = "All files (*.*)";
  // Only when no nonempty line gave a type. The final NUL then closes the filter with an empty
  // piece.
  if (!any && !AppendType(filter, kAllFiles, sizeof kAllFiles - 1, "", 0)) return false;
  return filter->Append("", 1);
}

FilterPiece FirstExtension(const char* filter, size_t size, unsigned long index) {
  FilterPiece extension;
  // Pieces alternate label, patterns; an empty piece closes the filter.
  const char* piece = filter;
  const char* end = filter + size;
  for (unsigned long type = 1; piece < end && *piece != 0; ++type) {
    const char* patterns = piece + std::strlen(piece) + 1;
    // A label without a patterns piece before `end` ends the walk, so that type does not exist.
    if (patterns >= end) break;
    if (type == index) {
      const char* first = patterns;
      while (*first == ' ') ++first;
      const char* stop = first;
      while (*stop != 0 && *stop != ';') ++stop;
      const char* dot = nullptr;
      // The last dot wins: "*.tar.gz" gives "gz".
      for (const char* p = first; p < stop; ++p) {
        if (*p == '.') dot = p;
      }
      if (dot == nullptr) return extension;
      const char* afterDot = dot + 1;
      size_t extLength = static_cast<size_t>(stop - afterDot);
      while (extLength > 0 && afterDot[extLength - 1] == ' ') --extLength;
      for (size_t i = 0; i < extLength; ++i) {
        // "*.*" or "*.t?t" gives no extension.
        if (afterDot[i] == '*' || afterDot[i] == '?') return extension;
      }
      extension.text = afterDot;
      extension.length = extLength;
      return extension;
    }
    piece = patterns + std::strlen(patterns) + 1;
  }
  return extension;
}

bool AppendTypeExtensions(const char* filter, size_t size, TextBuffer* extensions) {
  unsigned long types = 0;
  const char* end = filter + size;
  // Counts pairs with FirstExtension's walk, so every type holds one entry, "." when it has no
  // extension.
  for (const char* piece = filter; piece < end && *piece != 0; ++types) {
    piece += std::strlen(piece) + 1;
    if (piece >= end) break;
    piece += std::strlen(piece) + 1;
  }
  for (unsigned long type = 1; type <= types; ++type) {
    const FilterPiece extension = FirstExtension(filter, size, type);
    if (!extensions->Append(".", 1) || !extensions->Append(extension.text, extension.length) ||
        !extensions->Append("", 1)) {
      return false;
    }
  }
  return true;
}
