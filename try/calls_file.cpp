/*
 * Splits a calls file's text into numbered lines, skips blank and "#" lines, and turns each other
 * line into a CallLine or a LineProblem. A name of "pause" in any case is read by ReadSeconds into
 * milliseconds, and its name is cleared. Other lines keep their parameter, with an outer pair of
 * double quotes taken off. A bad line adds a problem and is dropped, and reading goes on to the
 * end.
 */
#include "try/calls_file.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// What a function's name is made of: "Movara-InputBox", or a mistyped
// name, which the plug-in's list then answers.
bool IsNameCharacter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_';
}

std::wstring Lowered(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

// "2", "0.5", ",5": seconds, as the host's Pause step takes them; false for
// anything else, or more than the longest pause.
bool ReadSeconds(const std::wstring& text, unsigned* milliseconds) {
  unsigned whole = 0;
  unsigned thousandths = 0;
  unsigned scale = 100;
  bool digits = false;
  bool fraction = false;
  for (const wchar_t c : text) {
    if (c >= L'0' && c <= L'9') {
      digits = true;
      if (!fraction) {
        whole = whole * 10 + static_cast<unsigned>(c - L'0');
        // Checked at each digit, so "601" fails at its third digit and a long run of digits cannot
        // overflow whole.
        if (whole > kLongestPause) return false;
      } else if (scale > 0) {
        // Digits after the separator count 100, 10 and 1 ms, and any beyond the third are dropped:
        // "1.2345" gives 1000 + 200 + 30 + 4 = 1234.
        thousandths += static_cast<unsigned>(c - L'0') * scale;
        scale /= 10;
      }
    } else if ((c == L'.' || c == L',') && !fraction) {
      fraction = true;
    } else {
      return false;
    }
  }
  // A separator alone has no digits; "600.5" passes the loop but exceeds the limit, while "600.0"
  // gives 600000.
  if (!digits || (whole == kLongestPause && thousandths > 0)) return false;
  *milliseconds = whole * 1000 + thousandths;
  return true;
}

}  // namespace

std::vector<CallLine> ReadCallLines(const std::wstring& text, std::vector<LineProblem>* problems) {
  std::vector<CallLine> calls;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    // CR LF (Windows), LF (Unix) and a lone CR (old Macintosh editors) each
    // end a line.
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    // CR LF is skipped as one ending, so it yields no empty extra line; at the text's end start
    // passes its size and the loop stops.
    start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    // Counted before the skip below, so later numbers stay true to the file.
    ++number;
    size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size() || line[at] == L'#') continue;

    size_t nameEnd = at;
    while (nameEnd < line.size() && IsNameCharacter(line[nameEnd])) ++nameEnd;
    CallLine call;
    call.number = number;
    call.name = line.substr(at, nameEnd - at);
    // The name stops at the first other character. The line is refused unless that character is a
    // blank or the line's end, and also when its first character cannot start a name.
    if (nameEnd < line.size() && !IsBlank(line[nameEnd])) {
      std::wstring what = L"expected a function's name, then a blank and the parameter, as in: "
                          L"Movara-InputBox \"Ihr Name:|Anmeldung\"";
      if (line[nameEnd] == L'(') what += L" (a line holds the name and the parameter, not a formula)";
      problems->push_back({number, what});
      continue;
    }
    size_t parameterStart = nameEnd;
    while (parameterStart < line.size() && IsBlank(line[parameterStart])) ++parameterStart;
    std::wstring parameter = line.substr(parameterStart);

    if (Lowered(call.name) == L"pause") {
      if (!ReadSeconds(parameter, &call.pauseMilliseconds)) {
        static_assert(kLongestPause == 600, "the text below names it");
        problems->push_back({number, L"pause takes a number of seconds up to 600, as in: pause 2"});
        continue;
      }
      // The empty name is what marks a pause for the caller.
      call.name.clear();
      calls.push_back(call);
      continue;
    }
    if (!parameter.empty() && parameter[0] == L'"') {
      // A lone double quote is refused; two give an empty parameter, and quotes inside are kept.
      if (parameter.size() < 2 || parameter.back() != L'"') {
        problems->push_back({number, L"the parameter starts with a double quote but does not end with one"});
        continue;
      }
      parameter = parameter.substr(1, parameter.size() - 2);
    }
    call.parameter = parameter;
    calls.push_back(call);
  }
  return calls;
}
