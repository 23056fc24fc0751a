/*
 * Checks how a format preference read from storage is accepted. Its first byte gives the text's
 * length, and AcceptStoredFormatPreference is expected to accept the bytes only when that length
 * fits what was read. The Accept helper resets to the default before each read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/preference.h"

namespace {

// A stored value as RegQueryValueExA leaves it in the preference.
bool Accept(const std::string& stored, FormatPreference* preference) {
  SetDefaultFormatPreference(preference);
  std::memcpy(preference->bytes, stored.data(), stored.size());
  return AcceptStoredFormatPreference(preference, static_cast<uint32_t>(stored.size()));
}

TEST(FormatPreference, DefaultIsSixteenCharacters) {
  FormatPreference preference;
  SetDefaultFormatPreference(&preference);
  EXPECT_EQ(16, preference.length());
  EXPECT_STREQ("1 (###) ###-####", preference.text());
}

TEST(FormatPreference, LengthByteDecidesTheText) {
  FormatPreference preference;
  // Length byte 10 picks only "##-##-####", so the nine trailing z bytes are ignored. A lone 0
  // byte gives the empty text.
  ASSERT_TRUE(Accept(std::string("\x0a") + "##-##-####" + std::string(9, 'z'), &preference));
  EXPECT_EQ(10, preference.length());
  EXPECT_STREQ("##-##-####", preference.text());
  ASSERT_TRUE(Accept(std::string("\x00", 1), &preference));
  EXPECT_STREQ("", preference.text());
}

TEST(FormatPreference, RefusesLengthsBeyondTheData) {
  // Four reads are refused: a length of 5 with only 3 bytes after it, a length byte of 0x80, a
  // read of no bytes, and a 32-byte read even though its length byte is 1.
  const std::string refused[] = {
      std::string("\x05" "abc"),                     // claims more than was read
      std::string("\x80") + std::string(30, 'a'),    // high length byte
      std::string(),                                 // nothing read
      std::string("\x01") + std::string(31, 'a'),    // more than 31 bytes
  };
  for (const std::string& stored : refused) {
    FormatPreference preference;
    EXPECT_FALSE(Accept(stored, &preference)) << stored.size() << " bytes, length byte "
                                             << (stored.empty() ? -1 : int(uint8_t(stored[0])));
  }
}

}  // namespace
