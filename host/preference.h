// The telephone number format kept in the registry for the host.
#pragma once

#include <cstdint>

// A length byte, up to 30 characters and a terminator.
struct FormatPreference {
  unsigned char bytes[32];
  int length() const { return bytes[0]; }
  const char* text() const { return reinterpret_cast<const char*>(bytes + 1); }
};

extern FormatPreference gFormatPreference;

// The most bytes a stored value may have: the length byte and 30 characters.
constexpr uint32_t kFormatValueMax = 31;

void SetDefaultFormatPreference(FormatPreference* preference);

// Takes a stored value of `size` bytes (already in preference->bytes).
// Refuses a length byte that claims more characters than were read, or one
// of 0x80 and more, which would put the terminator past the data.
bool AcceptStoredFormatPreference(FormatPreference* preference, uint32_t size);
