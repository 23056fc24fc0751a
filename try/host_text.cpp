/*
 * Converts text between the console's wide characters and the host's bytes. HostBytes turns "¶"
 * into a carriage return and sends other characters through Windows-1252 and ConvertByte's
 * kAnsiToMacRoman table. ShownText reverses this and shows bytes with no readable character as
 * escapes.
 */
#include "try/host_text.h"

#include <windows.h>

#include "host/charset.h"

namespace {

constexpr UINT kWindows1252 = 1252;
constexpr wchar_t kPilcrow = 0x00B6;
constexpr char kCarriageReturn = '\r';

std::wstring Escaped(unsigned char byte) {
  wchar_t text[8];
  // Gives four characters and the terminator, as "\x1B" for byte 0x1B, well inside the buffer.
  wsprintfW(text, L"\\x%02X", byte);
  return text;
}

}  // namespace

std::string HostBytes(const std::wstring& typed, std::wstring* lacking) {
  std::string bytes;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == kPilcrow) {
      bytes += kCarriageReturn;
      continue;
    }
    // A character beyond the first 65,536 comes as two halves.
    const int units = IS_HIGH_SURROGATE(typed[i]) && i + 1 < typed.size() && IS_LOW_SURROGATE(typed[i + 1]) ? 2 : 1;
    char ansi = '?';
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS, Windows would send a look-alike ('L' for 'Ł').
    const int made = WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, &typed[i], units, &ansi, 1, "?",
                                         &usedDefault);
    // A failed conversion or a default character both mark the character as missing. The find
    // lists each missing one only once, so "ŁŁ" adds "Ł" a single time.
    if (made != 1 || usedDefault) {
      ansi = '?';
      const std::wstring character = typed.substr(i, static_cast<size_t>(units));
      if (lacking->find(character) == std::wstring::npos) *lacking += character;
    }
    // Steps over the low half of a pair, so a pair gives one byte.
    i += static_cast<size_t>(units - 1);
    bytes += static_cast<char>(ConvertByte(static_cast<unsigned char>(ansi), kAnsiToMacRoman));
  }
  return bytes;
}

std::wstring ShownText(const std::string& hostBytes) {
  std::wstring shown;
  for (const char c : hostBytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == kCarriageReturn) {
      shown += kPilcrow;
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += Escaped(byte);
    } else if (byte < 0x80) {
      shown += static_cast<wchar_t>(byte);
    } else {
      // A high byte goes back through the Mac-Roman-to-ANSI table before decoding, mirroring
      // HostBytes.
      const char ansi = static_cast<char>(ConvertByte(byte, kMacRomanToAnsiText));
      wchar_t character = 0;
      // The codes Windows-1252 leaves empty come back as the control
      // characters U+0080..U+009F: nothing a person can read.
      if (MultiByteToWideChar(kWindows1252, 0, &ansi, 1, &character, 1) != 1 ||
          (character >= 0x80 && character <= 0x9F)) {
        shown += Escaped(byte);
      } else {
        shown += character;
      }
    }
  }
  return shown;
}
