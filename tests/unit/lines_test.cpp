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

// Every line of the whole text, empty ones included.
std::vector<std::string> AllLines(const std::string& text) {
  std::vector<std::string> lines;
  const char* cursor = text.data();
  const char* line = nullptr;
  size_t length = 0;
  while (NextLineKeepingEmpty(&cursor, text.data() + text.size(), &line, &length)) {
    lines.emplace_back(line, length);
    if (lines.size() > 16) break;
  }
  return lines;
}

TEST(NextLineKeepingEmpty, EveryCarriageReturnEndsALine) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"Red\rGreen\rBlue", {"Red", "Green", "Blue"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\rb\r", {"a", "b", ""}},
      {"\ra", {"", "a"}},
      {"", {""}},
      {"\r", {"", ""}},
      {"a\r\nb", {"a", "\nb"}},                      // a line feed is an ordinary character
      {std::string("a\0b\rc", 5), {std::string("a\0b", 3), "c"}},  // so is a zero byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.lines, AllLines(c.text)) << "text \"" << c.text << "\"";
  }
}

TEST(NextLineKeepingEmpty, ReadsNothingPastTheEndAndStopsForGood) {
  // The bytes after `end` are not the text's.
  const char text[] = "ab\rcd\rNOT";
  const char* cursor = text;
  const char* line = nullptr;
  size_t length = 0;
  for (const char* expected : {"ab", "cd"}) {
    ASSERT_TRUE(NextLineKeepingEmpty(&cursor, text + 6, &line, &length));
    EXPECT_EQ(expected, std::string(line, length));
  }
  ASSERT_TRUE(NextLineKeepingEmpty(&cursor, text + 6, &line, &length));
  EXPECT_EQ("", std::string(line, length)) << "the carriage return at the end opens an empty last line";
  EXPECT_EQ(text + 6, line);
  EXPECT_EQ(nullptr, cursor);
  EXPECT_FALSE(NextLineKeepingEmpty(&cursor, text + 6, &line, &length));
  EXPECT_FALSE(NextLineKeepingEmpty(&cursor, text + 6, &line, &length));
}

}  // namespace
