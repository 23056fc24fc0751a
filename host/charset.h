// Conversion between the host's Mac Roman texts and the Windows ANSI code
// page (Windows-1252). Bytes below 0x80 pass unchanged; each table holds the
// rows 0x80..0xFF.
#pragma once

#include <cstdint>

// Fields read out of a dialog's request text: what every dialog shows. One-
// to-one, so that whatever a dialog shows comes back as the bytes it came
// from. Every character the two sets share keeps its meaning (the euro sign,
// dashes, curly quotes, the ellipsis as well as the accented letters); the
// 25 Mac Roman characters Windows-1252 lacks take the 25 codes Mac Roman
// lacks.
extern const unsigned char* const kMacRomanToAnsiText;
// Fields read out of a host handle: the window functions' names and titles,
// which never come back. The same but for 0xDB, which becomes the currency
// sign 0xA4 there, as it was before Mac Roman gave that code to the euro.
extern const unsigned char* const kMacRomanToAnsi;
// Texts on their way back to the host: the inverse of kMacRomanToAnsiText.
extern const unsigned char* const kAnsiToMacRoman;

inline unsigned char ConvertByte(unsigned char byte, const unsigned char* table) {
  return byte < 0x80 ? byte : table[byte - 0x80];
}

// Converts the first `length` bytes of `text` in place through `table`.
void ConvertText(char* text, int32_t length, const unsigned char* table);

// Converts the first `length` bytes of `text` in place to Mac Roman and
// returns the length to hand to WriteResultText.
int32_t AnsiToMacRoman(char* text, int32_t length);
