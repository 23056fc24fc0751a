// The lines of MovaraTry's calls files, read natively: what each kind of
// line becomes, and every bad line named by its number, in one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "try/calls_file.h"

namespace {

std::string Narrow(const std::wstring& wide) { return std::string(wide.begin(), wide.end()); }

struct LineCase {
  const wchar_t* line;
  const char* name;       // of the call; "" for a pause or a line passed over
  const char* parameter;
  unsigned pause;
  bool read;              // whether the line gives a call or a pause
};

TEST(CallsFile, ReadsEachKindOfLine) {
  const LineCase cases[] = {
      {L"Movara-Version", "Movara-Version", "", 0, true},
      {L"Movara-InputBox Ihr Name:|Anmeldung", "Movara-InputBox", "Ihr Name:|Anmeldung", 0, true},
      {L"  Movara-InputBox\t\t Ihr Name:  ", "Movara-InputBox", "Ihr Name:  ", 0, true},
      {L"Movara-InputBox \" Ihr Name: \"", "Movara-InputBox", " Ihr Name: ", 0, true},
      {L"Movara-InputBox \"\"", "Movara-InputBox", "", 0, true},
      {L"Movara-InfoBox1 \"Er sagte \"ja\"\"", "Movara-InfoBox1", "Er sagte \"ja\"", 0, true},
      {L"Movara-Progress NEW|0|200\r", "Movara-Progress", "NEW|0|200", 0, true},
      {L"pause 2", "", "", 2000, true},
      {L"Pause 0.25", "", "", 250, true},
      {L"pause ,5", "", "", 500, true},
      {L"pause 600", "", "", 600000, true},
      {L"", "", "", 0, false},
      {L"   \t", "", "", 0, false},
      {L"# Movara-Version", "", "", 0, false},
      {L"  # eingerückt", "", "", 0, false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(Narrow(c.line));
    std::vector<LineProblem> problems;
    const std::vector<CallLine> calls = ReadCallLines(c.line, &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(c.read ? 1u : 0u, calls.size());
    if (!c.read) continue;
    EXPECT_EQ(1, calls[0].number);
    EXPECT_EQ(c.name, Narrow(calls[0].name));
    EXPECT_EQ(c.parameter, Narrow(calls[0].parameter));
    EXPECT_EQ(c.pause, calls[0].pauseMilliseconds);
  }
}

// Each editor's line ends, and a file that mixes them: a lone CR (old
// Macintosh editors) ends a line as CR LF and LF do, and a blank line
// between two ends still counts.
TEST(CallsFile, EndsALineAtCrLfLfOrALoneCr) {
  const wchar_t* const texts[] = {
      L"Movara-Version\r\n\r\npause 1\r\nMovara-InputBox Name:\r\n",
      L"Movara-Version\n\npause 1\nMovara-InputBox Name:",
      L"Movara-Version\r\rpause 1\rMovara-InputBox Name:\r",
      L"Movara-Version\n\rpause 1\r\nMovara-InputBox Name:",
  };
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(::testing::PrintToString(Narrow(text)));
    std::vector<LineProblem> problems;
    const std::vector<CallLine> calls = ReadCallLines(text, &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(1, calls[0].number);
    EXPECT_EQ("Movara-Version", Narrow(calls[0].name));
    EXPECT_EQ(3, calls[1].number);
    EXPECT_EQ(1000u, calls[1].pauseMilliseconds);
    EXPECT_EQ(4, calls[2].number);
    EXPECT_EQ("Movara-InputBox", Narrow(calls[2].name));
    EXPECT_EQ("Name:", Narrow(calls[2].parameter));
  }
}

TEST(CallsFile, NamesEveryBadLineByItsNumberAndKeepsTheGoodOnes) {
  const std::wstring text =
      L"Movara-Version\n"
      L"External(\"Movara-Version\", \"\")\r\n"
      L"\"Movara-Version\"\n"
      L"pause\n"
      L"pause 601\n"
      L"pause 600.5\n"
      L"pause 2 Sekunden\n"
      L"Movara-InputBox \"Ihr Name:\n"
      L"Movara-InputBox \"\n"
      L"Movara-Version";
  std::vector<LineProblem> problems;
  const std::vector<CallLine> calls = ReadCallLines(text, &problems);
  // The last line has no line end, and counts all the same.
  ASSERT_EQ(2u, calls.size());
  EXPECT_EQ(1, calls[0].number);
  EXPECT_EQ(10, calls[1].number);
  std::vector<int> numbers;
  for (const LineProblem& problem : problems) numbers.push_back(problem.number);
  EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}), numbers);
  ASSERT_EQ(8u, problems.size());
  EXPECT_NE(std::wstring::npos, problems[0].what.find(L"not a formula"));
  EXPECT_NE(std::wstring::npos, problems[2].what.find(L"pause takes a number of seconds"));
  EXPECT_NE(std::wstring::npos, problems[6].what.find(L"does not end with one"));
}

}  // namespace
