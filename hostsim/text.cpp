/*
 * Converts between texts as people write them and the host's bytes. EscapeBytes shows any bytes
 * readably; ParameterBytes reads backslash escapes and UTF-8, turning each character into one Mac
 * Roman byte by searching the table in reverse; WindowsPath maps a Unix path onto Wine's drive Z:.
 */
#include "hostsim/text.h"

#include <cstdint>
#include <cstdio>

namespace {

// Unicode code points of the Mac Roman bytes 0x80..0xFF.
const uint16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

char MacRomanOf(uint32_t codePoint) {
  // Checked before the table, so a pilcrow always becomes a carriage return.
  if (codePoint == 0xB6) return '\r';  // the host's pilcrow: a new line
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  // A linear search where the first match wins; a code point found nowhere, including any above
  // U+FFFF, which the 16-bit entries cannot hold, gives '?'.
  for (int i = 0; i < 128; ++i) {
    if (kMacRoman[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EscapeBytes(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      // Five bytes hold "\xNN" and its terminator: byte 0x0D becomes "\x0D".
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string ParameterBytes(const std::string& written) {
  std::string out;
  for (size_t i = 0; i < written.size();) {
    const unsigned char c = static_cast<unsigned char>(written[i]);
    // A backslash before any other character, or one at the very end, falls through and is kept as
    // a literal backslash.
    if (c == '\\' && i + 1 < written.size()) {
      const char next = written[i + 1];
      if (next == 'r') {
        out += '\r';
        i += 2;
        continue;
      }
      if (next == 'n') {
        out += '\n';
        i += 2;
        continue;
      }
      if (next == '\\') {
        out += '\\';
        i += 2;
        continue;
      }
      // Both hex digits must be present and valid: "\x41" gives 4*16+1 = 65, while "\x4" at the
      // end or "\xG1" stays literal.
      if (next == 'x' && i + 3 < written.size() && HexDigit(written[i + 2]) >= 0 && HexDigit(written[i + 3]) >= 0) {
        out += static_cast<char>(HexDigit(written[i + 2]) * 16 + HexDigit(written[i + 3]));
        i += 4;
        continue;
      }
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // One UTF-8 sequence.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload bits: for "é" (C3 A9), 0xC3 & 0x1F = 0x03, then (0x03
    // << 6) | 0x29 = 0xE9.
    uint32_t codePoint = c & (0x3F >> extra);
    size_t j = i + 1;
    // Continuation bytes are not checked; a sequence cut off by the end of the text uses the bits
    // read so far.
    for (int k = 0; k < extra && j < written.size(); ++k, ++j) codePoint = (codePoint << 6) | (written[j] & 0x3F);
    out += extra == 0 ? '?' : MacRomanOf(codePoint);
    i = j;
  }
  return out;
}

std::string WindowsPath(std::string path) {
  // Only absolute paths get the drive: "/tmp/a" becomes "Z:\tmp\a", while a relative path only has
  // its slashes turned.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}
