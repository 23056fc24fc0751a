/*
 * Checks three name tests with table cases. TitleContains is a byte-wise, case-sensitive substring
 * search on counted strings. IsMainFrameKeyword is an exact whole-field match, and SwitchOf tells
 * whether a field reads as a number above zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "windows/names.h"

namespace {

// An empty text is contained in every title, even an empty one. A 0 byte in the text never
// matches, since no title holds one.
TEST(TitleContains, PlainCaseSensitiveSubstring) {
  const struct {
    std::string title, text;
    bool contained;
  } cases[] = {
      {"Kunden", "", true},        {"", "", true},           {"", "K", false},
      {"Kunden", "Kunden", true},  {"Kunden", "und", true},  {"Kunden", "kunden", false},
      {"Kunden", "Kunden ", false}, {"Kunden", " Kunden", false}, {"Rechnung 2", "nung 2", true},
      {"Kunden", "Kundenliste", false}, {"a\xE4" "b", "\xE4", true},
      // A field can carry a 0 byte; no title holds one.
      {"Kunden", std::string("Ku\0", 3), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.contained, TitleContains(c.title.data(), c.title.size(), c.text.data(), c.text.size()))
        << "title \"" << c.title << "\", text \"" << c.text << "\"";
  }
}

// The length is passed separately, so a trailing 0 byte, a trailing or leading space, or lower
// case each make the field differ from the keyword.
TEST(IsMainFrameKeyword, OnlyTheWholeField) {
  const struct {
    std::string field;
    bool keyword;
  } cases[] = {
      {"FMPROAPP", true},   {"fmproapp", false}, {"FMPROAPP ", false}, {" FMPROAPP", false},
      {"FMPROAP", false},   {"FMPRO5APP", false}, {"", false},          {std::string("FMPROAPP\0", 9), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.keyword, IsMainFrameKeyword(c.field.data(), static_cast<int32_t>(c.field.size())))
        << "field \"" << c.field << "\"";
  }
}

// Leading spaces, a plus sign and trailing letters are allowed around the digits. 99999999999
// still counts as above zero, while its negative does not.
TEST(SwitchOf, OnlyNumbersAboveZeroSwitchOn) {
  const struct {
    const char* field;
    int on;
  } cases[] = {{"1", 1}, {"2", 1}, {" +7x", 1}, {"99999999999", 1}, {"", 0}, {"0", 0},
               {"-1", 0}, {"ja", 0}, {"x1", 0}, {"-99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(c.on, SwitchOf(c.field)) << "field \"" << c.field << "\"";
}

}  // namespace
