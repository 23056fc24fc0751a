#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/lines.h"

namespace {

// Every line `Lines` cuts from the whole text.
template <class Lines>
std::vector<std::string> Cut(const std::string& text) {
  std::vector<std::string> lines;
  Lines cut(text.data(), text.size());
  const char* line = nullptr;
  size_t length = 0;
  while (cut.Next(&line, &length)) {
    lines.emplace_back(line, length);
    // A line is never handed out twice, however the text ends.
    if (lines.size() > 16) break;
  }
  return lines;
}

TEST(NonEmptyLines, CutAtCarriageReturnsAndSkipEmptyLines) {
  const struct {
    std::string text;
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
    EXPECT_EQ(c.lines, Cut<NonEmptyLines>(c.text)) << "text \"" << c.text << "\"";
  }
}

TEST(NonEmptyLines, StopForGoodAtTheEnd) {
  const char text[] = "a\r\rNOT";
  NonEmptyLines cut(text, 3);
  const char* line = nullptr;
  size_t length = 0;
  ASSERT_TRUE(cut.Next(&line, &length));
  EXPECT_EQ("a", std::string(line, length));
  EXPECT_FALSE(cut.Next(&line, &length));
  EXPECT_FALSE(cut.Next(&line, &length));
}

TEST(AllLines, EveryCarriageReturnEndsALine) {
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
    EXPECT_EQ(c.lines, Cut<AllLines>(c.text)) << "text \"" << c.text << "\"";
  }
}

TEST(AllLines, ReadNothingPastTheEndAndStopForGood) {
  // The bytes after the length are not the text's.
  const char text[] = "ab\rcd\rNOT";
  AllLines cut(text, 6);
  const char* line = nullptr;
  size_t length = 0;
  for (const char* expected : {"ab", "cd"}) {
    ASSERT_TRUE(cut.Next(&line, &length));
    EXPECT_EQ(expected, std::string(line, length));
  }
  ASSERT_TRUE(cut.Next(&line, &length));
  EXPECT_EQ("", std::string(line, length)) << "the carriage return at the end opens an empty last line";
  EXPECT_EQ(text + 6, line);
  EXPECT_FALSE(cut.Next(&line, &length));
  EXPECT_FALSE(cut.Next(&line, &length));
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
    for (char ch : c.text) {
      shown += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    EXPECT_EQ(c.lines, Cut<CheckLines>(c.text)) << "text \"" << shown << "\"";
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
  EXPECT_FALSE(cut.Next(&line, &length));
  EXPECT_FALSE(cut.Next(&line, &length));
}

// Each reader's lines, terminated in the copy: the same lines, the text
// itself untouched, and a terminator written for one line never cutting
// the next short (the readers that skip or keep empty lines both look at
// the byte after a line).
TEST(TerminatedLines, HandOutTheReadersLinesTerminated) {
  const std::string texts[] = {"Anna\rBernd\r\rClara\r", "\r\r", "", "a\r\nb", std::string("a\0b\rc", 5), "x"};
  for (const std::string& text : texts) {
    const std::string before = text;
    const auto terminated = [](auto lines) {
      std::vector<std::string> cut;
      char* line = nullptr;
      size_t length = 0;
      while (lines->Next(&line, &length)) {
        EXPECT_EQ(0, line[length]) << "line " << cut.size() << " is not terminated";
        cut.emplace_back(line, length);
        if (cut.size() > 16) break;
      }
      return cut;
    };
    TerminatedLines<NonEmptyLines> nonEmpty(text.data(), text.size());
    TerminatedLines<AllLines> all(text.data(), text.size());
    TerminatedLines<CheckLines> check(text.data(), text.size());
    EXPECT_EQ(Cut<NonEmptyLines>(text), terminated(&nonEmpty)) << "text \"" << text << "\"";
    EXPECT_EQ(Cut<AllLines>(text), terminated(&all)) << "text \"" << text << "\"";
    EXPECT_EQ(Cut<CheckLines>(text), terminated(&check)) << "text \"" << text << "\"";
    EXPECT_EQ(before, text);
  }
}

}  // namespace
