#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/lines.h"

namespace {

std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  const char* cursor = text;
  size_t length = 0;
  while (const char* line = NextLine(&cursor, &length)) {
    lines.emplace_back(line, length);
    // A line is never handed out twice, however the text ends.
    if (lines.size() > 16) break;
  }
  return lines;
}

TEST(NextLine, CutsAtCarriageReturnsAndSkipsEmptyLines) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"Anna\rBernd\r\rClara\r", {"Anna", "Bernd", "Clara"}},
      {"\r\rAnna", {"Anna"}},
      {"\r\r\r", {}},
      {"", {}},
      {"Anna\r\nBernd", {"Anna", "\nBernd"}},  // a line feed is an ordinary character
      {"\n", {"\n"}},
      {"one line without end", {"one line without end"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.lines, Lines(c.text)) << "text \"" << c.text << "\"";
  }
}

TEST(NextLine, LeavesCursorAtTheEndWhenDone) {
  const char text[] = "a\r\r";
  const char* cursor = text;
  size_t length = 0;
  ASSERT_NE(nullptr, NextLine(&cursor, &length));
  EXPECT_EQ(nullptr, NextLine(&cursor, &length));
  EXPECT_EQ(text + 3, cursor);
  EXPECT_EQ(nullptr, NextLine(&cursor, &length));
}

}  // namespace
