// Prints the plug-in's own character tables, one row per high byte, for the
// reference's character page (scripts/parts/render-reference.py) and the round
// trip that the examples check (scripts/parts/examples.py). Built natively from
// host/charset.cpp when the reference is rendered, so the page shows the
// tables the plug-in is built with and cannot drift from them.
//
// Each row, in hexadecimal: the Mac Roman byte the host sends, the ANSI byte
// a dialog shows, the ANSI byte a window name or title gets, and the Mac
// Roman byte a dialog hands back for what it showed.
//   character-table [FILE]    the rows into FILE, else to standard output
#include <cstdio>

#include "host/charset.h"

int main(int argc, char** argv) {
  FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const unsigned char host = static_cast<unsigned char>(byte);
    const unsigned char shown = ConvertByte(host, kMacRomanToAnsiText);
    const unsigned char title = ConvertByte(host, kMacRomanToAnsi);
    const unsigned char back = ConvertByte(shown, kAnsiToMacRoman);
    std::fprintf(out, "%02X %02X %02X %02X\n", host, shown, title, back);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
