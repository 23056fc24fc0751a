/*
 * Holds the host's stored telephone number format as a length byte, the characters and a
 * terminator: one function fills in a fixed default, the other checks a value read from storage
 * and terminates it.
 */
#include "host/preference.h"

#include <cstring>

FormatPreference gFormatPreference;

void SetDefaultFormatPreference(FormatPreference* preference) {
  static const char kDefault[] = "1 (###) ###-####";
  std::memset(preference->bytes, 0, sizeof preference->bytes);
  preference->bytes[0] = sizeof kDefault - 1;
  std::memcpy(preference->bytes + 1, kDefault, sizeof kDefault - 1);
}

bool AcceptStoredFormatPreference(FormatPreference* preference, uint32_t size) {
  const uint32_t characters = size > 0 ? size - 1 : 0;
  if (size == 0 || size > kFormatValueMax || preference->bytes[0] >= 0x80 || preference->bytes[0] > characters) {
    return false;
  }
  // Since the length byte never exceeds size - 1 and size is at most 31, the terminator lands at
  // index 31 at most; e.g. size 17 with length 16 puts it at 17.
  preference->bytes[1 + preference->bytes[0]] = 0;
  return true;
}
