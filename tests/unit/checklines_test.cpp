/*
 * Tests CheckLines, which cuts a byte range into lines at carriage returns only. Lines collects
 * every piece Next hands out, and the cases pin down empty lines, a trailing CR, the empty text,
 * and embedded NULs and line feeds. A second test checks that nothing past the given length is
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/lines.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  CheckLines cut(text.data(), text.size());
  const char* line = nullptr;
  size_t length = 0;
  while (cut.Next(&line, &length)) {
    lines.emplace_back(line, length);
    // Stops after 17 lines, so a Next that never returns false fails the comparison instead of
    // looping forever.
    if (lines.size() > 16) break;
  }
  return lines;
}

TEST(CheckLines, KeepEmptyLinesButNoEmptyLastLine) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\rb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},  // no empty last line
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\r", {"a", ""}},
      {"\ra", {"", "a"}},
      {"\r", {""}},
      {"\r\r", {"", ""}},
      {"", {""}},  // no carriage return: one line, also when empty
      {"Apple", {"Apple"}},
      {"a\r\nb\n", {"a", "\nb\n"}},  // a line feed is an ordinary character
      {std::string("a\0b\rc", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const auto& c : cases) {
    std::string shown;
    // Writes CR and LF as visible escapes so a failure message shows where the lines were cut.
    for (char ch : c.text) {
      shown += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    EXPECT_EQ(c.lines, Lines(c.text)) << "text \"" << shown << "\"";
  }
}

TEST(CheckLines, ReadOnlyTheGivenLength) {
  // The field's buffer continues beyond its length; nothing there is read.
  const char text[] = "a\rb\rc";
  CheckLines cut(text, 3);
  const char* line = nullptr;
  size_t length = 0;
  ASSERT_TRUE(cut.Next(&line, &length));
  EXPECT_EQ("a", std::string(line, length));
  ASSERT_TRUE(cut.Next(&line, &length));
  EXPECT_EQ("b", std::string(line, length));
  // Once the end is reached, further calls keep returning false.
  EXPECT_FALSE(cut.Next(&line, &length));
  EXPECT_FALSE(cut.Next(&line, &length));
}

}  // namespace
