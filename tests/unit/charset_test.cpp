#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/charset.h"

namespace {

// The tables as rows of hex, high nibble 8 to F, to compare row by row.
const char* const kMacRomanRows[8] = {
    "C4 C5 C7 C9 D1 D6 DC E1 E0 E2 E4 E3 E5 E7 E9 E8", "EA EB ED EC EE EF F1 F3 F2 F4 F6 F5 FA F9 FB FC",
    "DD B0 A2 A3 A7 A5 B6 DF AE A9 AA B4 A8 AD C6 D8", "B0 B1 B2 B3 A5 B5 B6 B7 B8 B9 BA AA BA BD E6 F8",
    "BF A1 AC C3 C4 C5 C6 AB BB C9 A0 C0 C3 D5 CE CF", "AD D1 D2 D3 D4 D5 F7 B2 FF D9 B3 A4 D0 DD B9 FE",
    "FD B7 E2 E3 E4 C2 CA C1 CB C8 CD CE CF CC D3 D4", "F0 D2 DA DB D9 F5 F6 F7 AF F9 FA FB B8 FD FE FF",
};
const char* const kAnsiRows[8] = {
    "DB 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F", "90 91 92 93 94 95 96 97 98 99 9A 9B 9C 9D 9E 9F",
    "CA C1 A2 A3 A4 B4 A6 A4 AC A9 BB C7 C2 D0 A8 F8", "A1 B1 D7 DA AB B5 A6 E1 DE DE BC C8 BC BD BE C0",
    "CB E7 E5 CC 80 81 AE 82 E9 83 E6 E8 ED EA EB EC", "DC 84 F1 EE EF CD 85 D7 AF F4 F2 F3 86 A0 DE A7",
    "88 87 89 8B 8A 8C BE 8D 8F 8E 90 91 93 92 94 95", "F0 96 98 97 99 9B 9A D6 BF 9D 9C 9E 9F E0 DF D8",
};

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
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(kMacRomanRows[row], Row(kMacRomanToAnsi, row)) << "Mac Roman row " << std::hex << 8 + row;
    EXPECT_EQ(kAnsiRows[row], Row(kAnsiToMacRoman, row)) << "ANSI row " << std::hex << 8 + row;
    // The request-text table differs in exactly one place: 0xDB is the euro sign.
    std::string expected = kMacRomanRows[row];
    if (row == 5) expected.replace(11 * 3, 2, "80");
    EXPECT_EQ(expected, Row(kMacRomanToAnsiText, row)) << "text row " << std::hex << 8 + row;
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
