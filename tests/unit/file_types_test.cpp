/*
 * Tests the file-dialog helpers. ReadFileDialogKind accepts exactly three words, ignoring ASCII
 * case. AppendFileFilter turns CR-separated "label=patterns" lines into a NUL-separated filter
 * list that ends in a double NUL. FirstExtension reads back, by index, the first plain extension
 * of one type in that list. FilterOf is the shared step whose output feeds both the filter cases
 * and ExtensionOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/file_types.h"

namespace {

// The size is passed explicitly, so an embedded NUL counts: the five bytes "OPEN\0" are not a
// match.
FileDialogKind KindOf(const std::string& text) { return ReadFileDialogKind(text.data(), text.size()); }

TEST(FileDialogKind, ThreeWordsInAnyCaseAndNothingElse) {
  const struct {
    std::string text;
    FileDialogKind kind;
  } cases[] = {
      {"OPEN", FileDialogKind::kOpen},     {"open", FileDialogKind::kOpen},       {"Save", FileDialogKind::kSave},
      {"fOlDeR", FileDialogKind::kFolder}, {"", FileDialogKind::kUnknown},        {"OPEN ", FileDialogKind::kUnknown},
      {" SAVE", FileDialogKind::kUnknown}, {"FOLDERS", FileDialogKind::kUnknown}, {"OPE", FileDialogKind::kUnknown},
      {std::string("OPEN\0", 5), FileDialogKind::kUnknown},
      // Only ASCII letters fold: 0xCF is no 'O' in any case.
      {"\xCFPEN", FileDialogKind::kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(c.kind, KindOf(c.text)) << "kind \"" << c.text << "\"";
}

std::string FilterOf(const std::string& types) {
  TextBuffer filter;
  // Every case here expects AppendFileFilter to report success.
  EXPECT_TRUE(AppendFileFilter(types.data(), types.size(), &filter));
  // Taking size() alongside c_str() keeps the embedded NULs that a C string would end at.
  return std::string(filter.c_str(), filter.size());
}

// The filter with each NUL shown as '|', for readable failures.
std::string Shown(std::string filter) {
  for (char& c : filter) c = c == 0 ? '|' : c;
  return filter;
}

TEST(FileFilter, LinesBecomeLabelAndPatterns) {
  const struct {
    std::string types;
    std::string filter;  // NULs shown as '|'
  } cases[] = {
      {"", "All files (*.*)|*.*||"},
      {"\r\r", "All files (*.*)|*.*||"},
      {"Text files=*.txt;*.csv", "Text files|*.txt;*.csv||"},
      {"Text=*.txt\r\rBilder=*.png;*.jpg\r", "Text|*.txt|Bilder|*.png;*.jpg||"},
      // A line without '=' is its own label; an empty label shows the
      // patterns; empty patterns match every file.
      {"*.txt", "*.txt|*.txt||"},
      {"=*.csv", "*.csv|*.csv||"},
      {"Alles=", "Alles|*.*||"},
      {"=", "*.*|*.*||"},
      // The first '=' cuts: the rest belongs to the patterns.
      {"a=b=c", "a|b=c||"},
      {"Zeilen\n=*.log", "Zeilen\n|*.log||"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filter, Shown(FilterOf(c.types))) << "types \"" << c.types << "\"";
}

std::string ExtensionOf(const std::string& types, unsigned long index) {
  const std::string filter = FilterOf(types);
  const FilterPiece extension = FirstExtension(filter.data(), filter.size(), index);
  return std::string(extension.text, extension.length);
}

TEST(FileFilter, FirstExtensionOfTheChosenType) {
  const std::string types = "Text=*.txt;*.csv\rBilder= *.png ;*.jpg\rAlles=*.*\rArchiv=*.tar.gz\rMakefile\r"
                            "Teile=*.t?t\rPunkt=*.\rLeer=";
  // Indexes are 1-based, so 0 and 9 name no type. 1 gives "txt" from the first pattern, and 2
  // trims spaces to "png". *.* gives nothing, and *.tar.gz gives the part after the last dot,
  // "gz". Makefile has no pattern, t?t holds a wildcard, "*." has an empty extension and Leer= has
  // no patterns, so all four give "".
  const char* expected[] = {"", "txt", "png", "", "gz", "", "", "", "", ""};
  for (unsigned long index = 0; index < sizeof expected / sizeof expected[0]; ++index) {
    EXPECT_EQ(expected[index], ExtensionOf(types, index)) << "type " << index;
  }
  // An index beyond the list, and an empty type list, both give an empty extension.
  EXPECT_EQ("", ExtensionOf(types, 99));
  EXPECT_EQ("", ExtensionOf("", 1));
}

}  // namespace
