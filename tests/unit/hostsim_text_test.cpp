/*
 * Checks that ParameterBytes turns escapes and non-ASCII text into single bytes, and that
 * EscapeBytes writes unprintable bytes as hex escapes.
 */
#include <gtest/gtest.h>

#include "hostsim/text.h"

TEST(HostText, ParametersBecomeMacRoman) {
  EXPECT_EQ("a\rb\nc\\\x7C", ParameterBytes("a\\rb\\nc\\\\\\x7c"));
  EXPECT_EQ("Gr\x9F\xA7" "e\r", ParameterBytes("Grüße¶"));
  EXPECT_EQ("\xDB?", ParameterBytes("€☃"));
  EXPECT_EQ("\\q", ParameterBytes("\\q"));
}

TEST(HostText, EscapesWhatIsNotPrintable) {
  EXPECT_EQ("#1|Gr\\x9F\\xA7e\\x0D\\\\", EscapeBytes("#1|Gr\x9F\xA7" "e\r\\"));
}
