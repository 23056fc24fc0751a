// The character tables against the C library's own Mac Roman and
// Windows-1252 tables (iconv), so that no second copy of them is needed.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "host/charset.h"

namespace {

// The code point a byte stands for in `charset`, 0 when it stands for none.
char32_t CodePointOf(const char* charset, unsigned char byte) {
  // iconv_open returns (iconv_t)-1 for a charset it does not know; ADD_FAILURE marks the test
  // failed but lets it go on, and the 0 makes the caller treat the byte as mapping to nothing.
  iconv_t convert = iconv_open("UTF-32LE", charset);
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv knows no " << charset;
    return 0;
  }
  // One byte goes in and at most one UTF-32LE unit comes out, so the four-byte buffer is exactly
  // one character.
  char in = static_cast<char>(byte);
  unsigned char out[4] = {};
  char* inAt = &in;
  char* outAt = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t done = iconv(convert, &inAt, &inLeft, &outAt, &outLeft);
  // The handle is closed before the result is checked, so it is released on the failing path too.
  iconv_close(convert);
  // A failed conversion, or one that wrote fewer than four bytes, counts as no character, so bytes
  // the charset leaves unassigned come back as 0.
  if (done == static_cast<size_t>(-1) || outLeft != 0) return 0;
  // Reassembles the little-endian bytes; for example {0x34, 0x12, 0x00, 0x00} becomes 0x1234.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// Formats the value as "0x" plus two uppercase hex digits, so 10 becomes "0x0A"; eight bytes hold
// that and the NUL.
std::string Hex(int byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Windows-1252's high bytes by the character they stand for.
std::map<char32_t, int> AnsiByCharacter() {
  std::map<char32_t, int> bytes;
  // Only the high half is mapped. Bytes with no character yield 0 and are skipped by the if.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (char32_t c = CodePointOf("CP1252", static_cast<unsigned char>(byte))) bytes[c] = byte;
  }
  return bytes;
}

// For each Mac Roman high byte whose character Windows-1252 also has, the text table must give
// that same Windows-1252 byte. The 123 and 103 counts fail the test if iconv's tables or the loop
// cover less than expected.
TEST(Charset, EveryCharacterBothSetsHaveShowsAsItself) {
  const std::map<char32_t, int> ansi = AnsiByCharacter();
  ASSERT_EQ(123u, ansi.size()) << "Windows-1252 leaves five codes unassigned";
  int shared = 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t c = CodePointOf("MACINTOSH", static_cast<unsigned char>(byte));
    // ASSERT stops the test at the first Mac Roman high byte that iconv cannot map.
    ASSERT_NE(0u, c) << "Mac Roman " << Hex(byte);
    const auto found = ansi.find(c);
    // Characters that Windows-1252 lacks are skipped here; only the round-trip test covers where
    // they land.
    if (found == ansi.end()) continue;
    ++shared;
    EXPECT_EQ(found->second, ConvertByte(static_cast<unsigned char>(byte), kMacRomanToAnsiText))
        << "Mac Roman " << Hex(byte) << " (U+" << std::hex << static_cast<uint32_t>(c) << ") shows as "
        << Hex(ConvertByte(static_cast<unsigned char>(byte), kMacRomanToAnsiText)) << ", expected "
        << Hex(found->second);
  }
  EXPECT_EQ(103, shared);
}

// Over all 256 bytes: a low byte must stay low and a high byte high, kAnsiToMacRoman must undo the
// text table, and 256 distinct outputs mean no two bytes collide.
TEST(Charset, EveryByteComesBackAsItWent) {
  std::set<int> shown;
  for (int byte = 0; byte <= 0xFF; ++byte) {
    const unsigned char ansi = ConvertByte(static_cast<unsigned char>(byte), kMacRomanToAnsiText);
    EXPECT_EQ(byte < 0x80, ansi < 0x80) << "Mac Roman " << Hex(byte) << " shows as " << Hex(ansi);
    shown.insert(ansi);
    EXPECT_EQ(byte, ConvertByte(ansi, kAnsiToMacRoman))
        << "Mac Roman " << Hex(byte) << " shows as " << Hex(ansi) << " and comes back as "
        << Hex(ConvertByte(ansi, kAnsiToMacRoman));
  }
  EXPECT_EQ(256u, shown.size()) << "two bytes show as one";
}

// The window-name table may differ from the text table at 0xDB only, which it maps to 0xA4; the
// last line pins the text table's 0xDB to 0x80.
TEST(Charset, WindowNamesReadTheEuroCodeAsTheCurrencySign) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const unsigned char expected =
        byte == 0xDB ? 0xA4 : ConvertByte(static_cast<unsigned char>(byte), kMacRomanToAnsiText);
    EXPECT_EQ(expected, ConvertByte(static_cast<unsigned char>(byte), kMacRomanToAnsi)) << "Mac Roman " << Hex(byte);
  }
  EXPECT_EQ(0x80, ConvertByte(0xDB, kMacRomanToAnsiText));
}

TEST(Charset, AnsiToMacRomanInPlace) {
  // The literal is split before "e" so that e is not read as a further hex digit of the escape;
  // the text is 8 bytes.
  char text[] = "#1|Gr\xFC\xDF" "e";
  EXPECT_EQ(8, AnsiToMacRoman(text, 8));
  EXPECT_EQ(std::string("#1|Gr\x9F\xA7" "e"), std::string(text, 8));
  char empty[] = "";
  EXPECT_EQ(0, AnsiToMacRoman(empty, 0));
  // Only the given length is converted.
  char partial[] = "\xE4\xE4";
  // Only the first byte is converted; the second is left as it was.
  EXPECT_EQ(1, AnsiToMacRoman(partial, 1));
  EXPECT_EQ(std::string("\x8A\xE4"), std::string(partial, 2));
  // „Zitat“ – € as typed in Windows-1252.
  char quoted[] = "\x84Zitat\x93 \x96 \x80";
  EXPECT_EQ(11, AnsiToMacRoman(quoted, 11));
  EXPECT_EQ(std::string("\xE3Zitat\xD2 \xD0 \xDB"), std::string(quoted, 11));
}

}  // namespace
