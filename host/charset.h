// Conversion between the host's Mac Roman texts and the Windows ANSI code
// page. Bytes below 0x80 pass unchanged; each table holds the rows 0x80..0xFF.
#pragma once

#include <cstdint>

// Fields read out of a host handle.
extern const unsigned char kMacRomanToAnsi[128];
// Fields read out of a dialog's request text: the same but for 0xDB, which
// becomes the euro sign there.
extern const unsigned char kMacRomanToAnsiText[128];
// Results of the dialogs on their way back to the host. Not one-to-one.
extern const unsigned char kAnsiToMacRoman[128];

inline unsigned char ConvertByte(unsigned char byte, const unsigned char* table) {
  return byte < 0x80 ? byte : table[byte - 0x80];
}

// Converts the first `length` bytes of `text` in place to Mac Roman and
// returns the length to hand to WriteResultText.
int32_t AnsiToMacRoman(char* text, int32_t length);

// The message box's own conversion: only the seven German letters
// (Ä Ö Ü ä ö ü ß) change; every other byte passes as it is.
void ConvertGermanLetters(char* text, int32_t length);
