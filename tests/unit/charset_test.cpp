#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/charset.h"
#include "tests/mac_roman_bytes.h"

namespace {

// Sixteen bytes of a table as a row of hex, to compare row by row.
std::string Row(const unsigned char* table, int row) {
  std::string text;
  for (int column = 0; column < 16; ++column) {
    char hex[4];
    std::snprintf(hex, sizeof hex, column == 15 ? "%02X" : "%02X ", table[row * 16 + column]);
    text += hex;
  }
  return text;
}

TEST(Charset, TablesMatchRowByRow) {
  unsigned char text[128];
  for (int i = 0; i < 128; ++i) text[i] = kAnsiOfMacRoman[i];
  text[kEuroMacRoman - 0x80] = kEuroAnsi;
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(Row(kAnsiOfMacRoman, row), Row(kMacRomanToAnsi, row)) << "Mac Roman row " << std::hex << 8 + row;
    EXPECT_EQ(Row(kMacRomanOfAnsi, row), Row(kAnsiToMacRoman, row)) << "ANSI row " << std::hex << 8 + row;
    // The request-text table differs in exactly one place.
    EXPECT_EQ(Row(text, row), Row(kMacRomanToAnsiText, row)) << "text row " << std::hex << 8 + row;
  }
}

TEST(Charset, LowHalfPassesUnchanged) {
  for (int byte = 0; byte < 0x80; ++byte) {
    EXPECT_EQ(byte, ConvertByte(static_cast<unsigned char>(byte), kMacRomanToAnsi));
    EXPECT_EQ(byte, ConvertByte(static_cast<unsigned char>(byte), kAnsiToMacRoman));
  }
}

TEST(Charset, AnsiToMacRomanInPlace) {
  char text[] = "#1|Gr\xFC\xDF" "e";
  EXPECT_EQ(8, AnsiToMacRoman(text, 8));
  EXPECT_EQ(std::string("#1|Gr\x9F\xA7" "e"), std::string(text, 8));
  char empty[] = "";
  EXPECT_EQ(0, AnsiToMacRoman(empty, 0));
  // Only the given length is converted.
  char partial[] = "\xE4\xE4";
  EXPECT_EQ(1, AnsiToMacRoman(partial, 1));
  EXPECT_EQ(std::string("\x8A\xE4"), std::string(partial, 2));
}

TEST(Charset, GermanLettersOnly) {
  char text[] = "\x80\x85\x86\x8A\x9A\x9F\xA7\x8E\xDB";
  ConvertGermanLetters(text, 9);
  EXPECT_EQ(std::string("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x8E\xDB"), std::string(text, 9));
}

}  // namespace
