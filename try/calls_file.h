// The lines of a calls file: one call a line (a line ends at CR LF, LF or a
// lone CR), the function's name, then blanks and the parameter text;
// "pause SECONDS" between calls; blank lines and lines starting with "#"
// are passed over. Needs no Windows header:
// the unit tests read files with it natively.
#pragma once

#include <string>
#include <vector>

struct CallLine {
  int number = 0;          // the line's number in the file, from 1
  std::wstring name;       // empty for a pause
  std::wstring parameter;  // as written, without the quotes around it
  unsigned pauseMilliseconds = 0;
};

struct LineProblem {
  int number = 0;
  std::wstring what;
};

// The longest pause a line may ask for, in seconds: a file that waits longer
// was surely not meant to.
constexpr unsigned kLongestPause = 600;

// Reads the file's text into its calls and pauses, in order. Every line
// that cannot be read gives a problem, naming its number and what is wrong:
// all of them, so that one run shows every mistake.
std::vector<CallLine> ReadCallLines(const std::wstring& text, std::vector<LineProblem>* problems);
