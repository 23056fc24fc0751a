#include "hostsim/side_frames.h"
#include "tests/wine/function_rows.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "host/limits.h"
#include "hostsim/frame.h"
#include "hostsim/text.h"
#include "tests/wine/wine_itself.h"

namespace {

const std::string kTooLong = "<<FEHLER>>";
const std::string kError = "<<ERROR>>";

// The result as a failure message shows it.
std::string Seen(const CheckedCall& call) { return "\"" + EscapeBytes(call.outcome.result) + "\""; }

std::string Untouched(const CheckedCall& call) {
  return call.outcome.touched ? "wrote " + Seen(call) + " where it writes nothing" : "";
}

std::string Written(const CheckedCall& call) {
  return call.outcome.touched ? "" : "left the result untouched where it writes an answer";
}

std::string OneOf(const CheckedCall& call, const std::vector<std::string>& forms) {
  if (!call.outcome.touched) return Written(call);
  if (std::find(forms.begin(), forms.end(), call.outcome.result) != forms.end()) return "";
  std::string listed;
  for (const std::string& form : forms) listed += (listed.empty() ? "" : ", ") + ("\"" + EscapeBytes(form) + "\"");
  return "answered " + Seen(call) + ", not one of " + listed;
}

// Field `n` (from 1) of a text, "" when it has fewer.
std::string FieldOf(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = text.find('|', start);
    if (start == std::string::npos) return std::string();
    ++start;
  }
  const size_t end = text.find('|', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The parameter as a dialog's request holds it: up to its first NUL.
std::string RequestText(const std::string& parameter) { return parameter.substr(0, parameter.find('\0')); }

// A dialog's request text refused for its size: "<<FEHLER>>" and no dialog.
bool RefusedSize(const std::string& parameter, int32_t limit) {
  return parameter.empty() || static_cast<int32_t>(parameter.size()) >= limit;
}

// Carriage-return lines of a field, empty ones skipped: the items of a
// combo box or of a pop-up list.
std::vector<std::string> NonEmptyLines(const std::string& field) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= field.size()) {
    size_t end = field.find('\r', start);
    if (end == std::string::npos) end = field.size();
    if (end > start) lines.push_back(field.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Carriage-return lines of a field, empty ones kept: n carriage returns
// make n + 1 lines.
std::vector<std::string> AllLines(const std::string& field) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = field.find('\r', start);
    lines.push_back(field.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// Whether `text` is one of `entries`: a chosen entry comes back as the
// bytes it came as.
bool IsEntryOf(const std::string& text, const std::vector<std::string>& entries) {
  return std::find(entries.begin(), entries.end(), text) != entries.end();
}

// A decimal number read as the plug-in reads its number fields: blanks, a
// sign, digits up to the first other byte (a NUL ends the text), held to
// the 32-bit range.
long long NumberOf(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min(value * 10 + (text[i] - '0'), 1LL << 40);
  return std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, negative ? -value : value));
}

// The switch of the window functions: field 2, cut at 50 bytes, above 0.
std::string SwitchOf(const std::string& parameter) {
  return NumberOf(FieldOf(parameter, 2).substr(0, kWindowNameLimit)) > 0 ? "1" : "0";
}

// A typed or chosen control text as it comes back: at most 249 bytes, none
// of them NUL.
bool IsControlText(const std::string& text) {
  return text.size() <= static_cast<size_t>(kControlTextMax) && text.find('\0') == std::string::npos;
}

// "#1|" or "#2|" and what follows, or "#0".
bool SplitButtonResult(const std::string& result, std::string* texts) {
  if (result.compare(0, 3, "#1|") != 0 && result.compare(0, 3, "#2|") != 0) return false;
  *texts = result.substr(3);
  return true;
}

// Numbers joined by '|', each written as "%d" writes it.
bool AreNumbers(const std::string& text, int count, std::vector<long long>* numbers) {
  numbers->clear();
  size_t start = 0;
  for (int i = 0; i < count; ++i) {
    const size_t end = i + 1 < count ? text.find('|', start) : text.size();
    if (end == std::string::npos) return false;
    const std::string number = text.substr(start, end - start);
    const long long value = NumberOf(number);
    if (value < INT_MIN || value > INT_MAX || std::to_string(value) != number) return false;
    numbers->push_back(value);
    start = end + 1;
  }
  return true;
}

// The checkers.

std::string CheckNoFunction(const CheckedCall& call) { return Untouched(call); }

std::string CheckVersion(const CheckedCall& call) { return OneOf(call, {"Movara Plugin 2.0"}); }

std::string CheckInfoBox(const CheckedCall& call, int buttons) {
  if (RefusedSize(call.parameter, kStandardRequestLimit)) return OneOf(call, {kTooLong});
  std::vector<std::string> forms = {"#0"};
  for (int button = 1; button <= buttons; ++button) forms.push_back("#" + std::to_string(button));
  return OneOf(call, forms);
}
std::string CheckInfoBox1(const CheckedCall& call) { return CheckInfoBox(call, 1); }
std::string CheckInfoBox2(const CheckedCall& call) { return CheckInfoBox(call, 2); }
std::string CheckInfoBox3(const CheckedCall& call) { return CheckInfoBox(call, 3); }

std::string CheckInputBox(const CheckedCall& call) {
  if (RefusedSize(call.parameter, kStandardRequestLimit)) return OneOf(call, {kTooLong});
  const std::string& result = call.outcome.result;
  std::string text;
  if (!call.outcome.touched) return Written(call);
  if (result == "#0" || (SplitButtonResult(result, &text) && IsControlText(text))) return "";
  return "answered " + Seen(call) + ", not \"#0\" or a button and an entry of at most 249 bytes";
}

std::string CheckInputBox2(const CheckedCall& call) {
  if (RefusedSize(call.parameter, kLargeRequestLimit)) return OneOf(call, {kTooLong});
  const std::string& result = call.outcome.result;
  std::string texts;
  if (!call.outcome.touched) return Written(call);
  if (result == "#0") return "";
  if (!SplitButtonResult(result, &texts) || texts.find('|') == std::string::npos) {
    return "answered " + Seen(call) + ", not \"#0\" or a button, a choice, '|' and an entry";
  }
  // Items hold no '|', so the first one ends the choice.
  const std::string choice = texts.substr(0, texts.find('|'));
  const std::string entry = texts.substr(choice.size() + 1);
  if (!IsControlText(entry)) return "answered " + Seen(call) + ": the entry is no control text";
  if (choice.empty()) return "";
  for (const std::string& item : NonEmptyLines(FieldOf(RequestText(call.parameter), 3))) {
    if (item.substr(0, kControlTextMax) == choice) return "";
  }
  return "answered " + Seen(call) + ": the choice is none of the list's items";
}

std::string CheckListbox(const CheckedCall& call) {
  if (RefusedSize(call.parameter, kLargeRequestLimit)) return OneOf(call, {kTooLong});
  const std::string& result = call.outcome.result;
  if (!call.outcome.touched) return Written(call);
  if (result == "#0" || result == "#2|") return "";
  const std::vector<std::string> entries = AllLines(FieldOf(RequestText(call.parameter), 2));
  if (result.compare(0, 3, "#1|") == 0 && IsEntryOf(result.substr(3), entries)) return "";
  return "answered " + Seen(call) + ", not \"#0\", \"#2|\" or \"#1|\" and one of the " +
         std::to_string(entries.size()) + " entries";
}

// Listbox2 and Listbox3: the entry alone.
std::string CheckPopupList(const CheckedCall& call) {
  if (RefusedSize(call.parameter, kLargeRequestLimit)) return OneOf(call, {kTooLong});
  if (!call.outcome.touched) return Written(call);
  const std::vector<std::string> entries = NonEmptyLines(FieldOf(RequestText(call.parameter), 2));
  if (call.outcome.result == "#0" || IsEntryOf(call.outcome.result, entries)) return "";
  return "answered " + Seen(call) + ", not \"#0\" or one of the " + std::to_string(entries.size()) + " entries";
}

// The password boxes: a button and `texts` control texts joined by bars;
// with `choices` set the first is "" or one of the names of that field.
std::string CheckPasswordBox(const CheckedCall& call, int texts, int choices) {
  if (RefusedSize(call.parameter, kStandardRequestLimit)) return OneOf(call, {kTooLong});
  if (!call.outcome.touched) return Written(call);
  const std::string& result = call.outcome.result;
  std::string rest;
  if (result == "#0") return "";
  const size_t longest = static_cast<size_t>(texts) * (kControlTextMax + 1) - 1;
  if (!SplitButtonResult(result, &rest) || rest.size() > longest || rest.find('\0') != std::string::npos ||
      std::count(rest.begin(), rest.end(), '|') < texts - 1) {
    return "answered " + Seen(call) + ", not \"#0\" or a button and " + std::to_string(texts) + " entries";
  }
  if (choices == 0) return "";
  const std::string choice = rest.substr(0, rest.find('|'));
  if (choice.empty() || IsEntryOf(choice, NonEmptyLines(FieldOf(RequestText(call.parameter), choices)))) return "";
  return "answered " + Seen(call) + ": the name is none of the list's";
}
std::string CheckPasswBox(const CheckedCall& call) { return CheckPasswordBox(call, 1, 0); }
std::string CheckPasswBox2(const CheckedCall& call) { return CheckPasswordBox(call, 2, 0); }
std::string CheckPasswBox3(const CheckedCall& call) { return CheckPasswordBox(call, 2, 3); }
std::string CheckPasswBox4(const CheckedCall& call) { return CheckPasswordBox(call, 3, 0); }

// A check list's entries: every line, empty ones too, but a last carriage
// return adds no empty last entry.
std::vector<std::string> CheckListEntries(const std::string& field) {
  std::vector<std::string> entries = AllLines(field);
  if (entries.size() > 1 && entries.back().empty()) entries.pop_back();
  return entries;
}

// "#1|" and every ticked entry followed by a bar, in list order; "#1|0"
// with none ticked; "#2|"; "#0".
std::string CheckCheckList(const CheckedCall& call, int entriesField) {
  if (RefusedSize(call.parameter, kLargeRequestLimit)) return OneOf(call, {kTooLong});
  if (!call.outcome.touched) return Written(call);
  const std::string& result = call.outcome.result;
  if (result == "#0" || result == "#2|" || result == "#1|0") return "";
  const std::vector<std::string> entries = CheckListEntries(FieldOf(RequestText(call.parameter), entriesField));
  if (result.compare(0, 3, "#1|") == 0 && result.size() > 3 && result.back() == '|') {
    // Each piece is the next ticked entry: a later entry than the last one.
    size_t next = 0;
    size_t start = 3;
    bool inOrder = true;
    while (inOrder && start < result.size()) {
      const size_t bar = result.find('|', start);
      const std::string piece = result.substr(start, bar - start);
      while (next < entries.size() && entries[next] != piece) ++next;
      inOrder = next < entries.size();
      ++next;
      start = bar + 1;
    }
    if (inOrder) return "";
  }
  return "answered " + Seen(call) + ", not \"#0\", \"#2|\", \"#1|0\" or \"#1|\" and entries of the " +
         std::to_string(entries.size()) + " in list order, each with a bar";
}
std::string CheckCheckbox(const CheckedCall& call) { return CheckCheckList(call, 2); }
std::string CheckCheckbox2(const CheckedCall& call) { return CheckCheckList(call, 4); }

std::string CheckMessageBox(const CheckedCall& call) {
  // What MessageBoxA can return, and 0 when it fails.
  return OneOf(call, {"#0", "#1", "#2", "#3", "#4", "#5", "#6", "#7", "#10", "#11"});
}

std::string CheckCloseBox(const CheckedCall& call) {
  return call.outcome.touched ? OneOf(call, {"0", "1", kError}) : "";
}

std::string CheckRenameWindow(const CheckedCall& call) {
  const size_t size = call.parameter.size();
  return OneOf(call, {size < 1 || size > static_cast<size_t>(kLargestParameter) ? kError : "<<OK>>"});
}

std::string CheckMoveFM(const CheckedCall& call) {
  std::vector<long long> numbers;
  if (!call.outcome.touched) return Written(call);
  if (AreNumbers(call.outcome.result, 4, &numbers) && numbers[2] >= 0 && numbers[3] >= 0) return "";
  return "answered " + Seen(call) + ", not x|y|width|height";
}

std::string CheckSwitchOrError(const CheckedCall& call) { return OneOf(call, {SwitchOf(call.parameter), kError}); }
std::string CheckSwitch(const CheckedCall& call) { return OneOf(call, {SwitchOf(call.parameter)}); }

std::string CheckMousePosition(const CheckedCall& call) {
  const size_t size = call.parameter.size();
  if (size < 1 || size > static_cast<size_t>(kLargestParameter)) return OneOf(call, {kError});
  std::vector<long long> numbers;
  if (!call.outcome.touched) return Written(call);
  if (AreNumbers(call.outcome.result, 4, &numbers) && numbers[2] >= 0 && numbers[2] <= 0xFFFF && numbers[3] >= 0 &&
      numbers[3] <= 0xFFFF) {
    return "";
  }
  return "answered " + Seen(call) + ", not x|y|h|v with h and v from 0 to 65535";
}

std::string CheckStatusbar(const CheckedCall& call) { return OneOf(call, {"0", kError}); }

// "STOPPED" answers "0" or "1"; every other command writes nothing. The
// command as the plug-in reads it: its field up to the limit or a NUL, in
// any case. Mac Roman bytes are upper-cased here unconverted, which finds
// the same ASCII keyword: high bytes stay high both ways.
std::string CheckProgress(const CheckedCall& call) {
  std::string command = FieldOf(call.parameter, 1).substr(0, kDialogFieldLimit);
  command = command.substr(0, command.find('\0'));
  CharUpperBuffA(&command[0], static_cast<DWORD>(command.size()));
  if (command.find("STOPPED") == std::string::npos) return Untouched(call);
  return OneOf(call, {"0", "1"});
}

// The file dialog's kind, as it reads it: the first part, in any case.
std::string FileDialogKind(const std::string& parameter) {
  std::string kind = FieldOf(RequestText(parameter), 1);
  for (char& c : kind) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return kind == "OPEN" || kind == "SAVE" || kind == "FOLDER" ? kind : "";
}

// "#1|" and a whole path of Windows (a drive or a network share, none of
// the characters a file name cannot hold, no '?' standing in for one the
// code page lacks), "#0", or "<<ERROR>>" where Windows would not show it.
std::string CheckFileDialog(const CheckedCall& call) {
  if (RefusedSize(call.parameter, kLargeRequestLimit)) return OneOf(call, {kTooLong});
  if (FileDialogKind(call.parameter).empty()) return OneOf(call, {kError});
  if (!call.outcome.touched) return Written(call);
  const std::string& result = call.outcome.result;
  if (result == "#0" || result == kError) return "";
  const std::string path = result.compare(0, 3, "#1|") == 0 ? result.substr(3) : std::string();
  const bool whole = (path.size() >= 3 && path[1] == ':' && path[2] == '\\') || path.compare(0, 2, "\\\\") == 0;
  if (whole && path.find_first_of(std::string("|?*<>\"\0", 7)) == std::string::npos) return "";
  return "answered " + Seen(call) + ", not \"#0\", \"<<ERROR>>\" or \"#1|\" and a whole path";
}

// The random users.

// What a person types: letters, digits, signs, bars, letters beyond ASCII
// (in UTF-8; the keyboard gives them as the Windows code page's), now and
// then more than a field takes.
std::string TypedText(Random& random) {
  static const std::vector<std::string> kPieces = {
      "a", "Z", "7", "0", "-", "+", " ", "|", "|", "ä", "Ö", "ß", "é", "€", "…", "—", "“", "•", "™", "%s", "&",
      "Müller", "Grüße", "Kunden", "x|y"};
  const int count = random.OneIn(8) ? random.Between(100, 320) : random.Below(12);
  std::string text;
  for (int i = 0; i < count; ++i) text += random.Pick(kPieces);
  return text;
}

// The steps that end a dialog, by a click on one of `buttons` or by keys,
// or none, which leaves it to the user's closing cancel.
std::vector<std::string> Ending(Random& random, const std::vector<int>& buttons) {
  switch (random.Below(buttons.empty() ? 5 : 8)) {
    case 0: return {"key enter"};
    case 1: return {"key esc"};
    case 2: return {"close"};
    case 3: return {"key tab", "key enter"};
    case 4: return {};
    default: return {"press " + std::to_string(random.Pick(buttons))};
  }
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

std::vector<std::string> RandomInfoBoxSteps(Random& random, int buttons) {
  const std::vector<int> ids = {1005, 1007, 1008};
  return Ending(random, std::vector<int>(ids.begin(), ids.begin() + buttons));
}
std::vector<std::string> RandomInfoBox1Steps(Random& random, const std::string&) {
  return RandomInfoBoxSteps(random, 1);
}
std::vector<std::string> RandomInfoBox2Steps(Random& random, const std::string&) {
  return RandomInfoBoxSteps(random, 2);
}
std::vector<std::string> RandomInfoBox3Steps(Random& random, const std::string&) {
  return RandomInfoBoxSteps(random, 3);
}

// Texts a single-line entry field without horizontal scrolling holds
// whole: Wine's edit control (8.0) writes before its buffer when a
// character is typed at the start of such a field whose text is wider than
// the field, and takes the host down with it. Only WM_SETTEXT puts such a
// text there (the field's default text, or the user's "set"); typing stops
// at the edge. A real user on Windows meets no such fault.
constexpr size_t kNarrowText = 16;

enum class EditKind { kFixedLine, kScrollingLine, kMultiLine };

// Steps on an entry field before the dialog is ended; `startText` is what
// the field shows at first.
std::vector<std::string> EditSteps(Random& random, int edit, EditKind kind, const std::string& startText) {
  const std::string id = std::to_string(edit);
  bool wide = kind == EditKind::kFixedLine && startText.size() > kNarrowText;
  std::vector<std::string> steps;
  for (int i = random.Below(4); i > 0; --i) {
    switch (random.Below(kind == EditKind::kMultiLine ? 6 : 5)) {
      case 0:
      case 1:
        if (!wide) steps.push_back("type " + id + "=" + TypedText(random));
        break;
      case 2: {
        std::string text = TypedText(random);
        if (kind == EditKind::kFixedLine) {
          text = text.substr(0, kNarrowText);
          // Not half a UTF-8 character.
          while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
          if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
          wide = false;
        }
        steps.push_back("set " + id + "=" + text);
        break;
      }
      case 3: steps.push_back(random.OneIn(2) ? "key home" : "key end"); break;
      case 4: steps.push_back("key tab"); break;
      case 5: steps.push_back("key ctrl+enter"); break;
    }
  }
  return steps;
}

std::vector<std::string> RandomPasswBoxSteps(Random& random, const std::string&) {
  return Joined(EditSteps(random, 22011, EditKind::kFixedLine, ""), Ending(random, {1005, 1007}));
}

std::vector<std::string> RandomPasswBox2Steps(Random& random, const std::string&) {
  return Joined(Joined(EditSteps(random, 1006, EditKind::kScrollingLine, ""), EditSteps(random, 22011, EditKind::kFixedLine, "")),
                Ending(random, {1005, 1007}));
}

std::vector<std::string> RandomPasswBox3Steps(Random& random, const std::string& parameter) {
  const int names = static_cast<int>(NonEmptyLines(FieldOf(RequestText(parameter), 3)).size());
  std::vector<std::string> steps;
  if (!random.OneIn(3)) steps.push_back("choose 1009=" + std::to_string(random.Below(names + 2)));
  return Joined(Joined(steps, EditSteps(random, 22011, EditKind::kFixedLine, "")), Ending(random, {1005, 1007}));
}

std::vector<std::string> RandomPasswBox4Steps(Random& random, const std::string&) {
  std::vector<std::string> steps;
  for (int edit : {22011, 23015, 23014}) steps = Joined(steps, EditSteps(random, edit, EditKind::kFixedLine, ""));
  return Joined(steps, Ending(random, {1005, 1007}));
}

// Ticks and unticks on check list 1 of `count` entries: clicks on the
// boxes where the list has its own size, the space bar anywhere.
std::vector<std::string> TickSteps(Random& random, int count, bool clicks) {
  std::vector<std::string> steps;
  for (int i = random.Below(5); i > 0 && count > 0; --i) {
    const std::string item = std::to_string(random.Below(count));
    switch (random.Below(clicks ? 4 : 3)) {
      case 0:
      case 1: steps.push_back("space 1=" + item); break;
      case 2: steps.push_back(random.OneIn(2) ? "key down" : "key up"); break;
      case 3: steps.push_back("tick 1=" + item); break;
    }
  }
  return steps;
}

std::vector<std::string> RandomCheckboxSteps(Random& random, const std::string& parameter) {
  const int count = static_cast<int>(CheckListEntries(FieldOf(RequestText(parameter), 2)).size());
  return Joined(TickSteps(random, count, true), Ending(random, {1005, 1007}));
}

// The pop-up's list may be laid out in any size, none at all included:
// only the space bar ticks there.
std::vector<std::string> RandomCheckbox2Steps(Random& random, const std::string& parameter) {
  const int count = static_cast<int>(CheckListEntries(FieldOf(RequestText(parameter), 4)).size());
  return Joined(TickSteps(random, count, false), Ending(random, {1005, 1007}));
}

std::vector<std::string> RandomInputBoxSteps(Random& random, const std::string& parameter) {
  const std::string defaultText = FieldOf(RequestText(parameter), 5);
  return Joined(EditSteps(random, 22011, EditKind::kFixedLine, defaultText), Ending(random, {1005, 1007}));
}

std::vector<std::string> RandomInputBox2Steps(Random& random, const std::string& parameter) {
  const int items = static_cast<int>(NonEmptyLines(FieldOf(RequestText(parameter), 3)).size());
  std::vector<std::string> steps;
  if (!random.OneIn(3)) steps.push_back("choose 1009=" + std::to_string(random.Below(items + 2)));
  return Joined(Joined(steps, EditSteps(random, 22011, EditKind::kMultiLine, "")), Ending(random, {1005, 1007}));
}

// Steps on list 1010 of `count` entries that choose without ending the
// dialog (in Listbox3 any choice ends it).
std::vector<std::string> ListSteps(Random& random, int count) {
  std::vector<std::string> steps;
  for (int i = random.Below(4); i > 0; --i) {
    switch (random.Below(5)) {
      case 0: steps.push_back("choose 1010=" + std::to_string(random.Below(count + 2))); break;
      case 1:
        if (count > 0) steps.push_back("click 1010=" + std::to_string(random.Below(count)));
        break;
      case 2:
        if (count > 0) steps.push_back("rclick 1010=" + std::to_string(random.Below(count)));
        break;
      case 3: steps.push_back(random.OneIn(2) ? "key down" : "key up"); break;
      case 4: steps.push_back(random.OneIn(2) ? "key end" : "key home"); break;
    }
  }
  return steps;
}

// Ends a list dialog by buttons or keys, or by a double click on an entry.
std::vector<std::string> ListEnding(Random& random, int count, const std::vector<int>& buttons) {
  if (count > 0 && random.OneIn(5)) return {"dblclick 1010=" + std::to_string(random.Below(count))};
  return Ending(random, buttons);
}

std::vector<std::string> RandomListboxSteps(Random& random, const std::string& parameter) {
  const int count = static_cast<int>(AllLines(FieldOf(RequestText(parameter), 2)).size());
  return Joined(ListSteps(random, count), ListEnding(random, count, {1005, 1007}));
}

std::vector<std::string> RandomListbox2Steps(Random& random, const std::string& parameter) {
  const int count = static_cast<int>(NonEmptyLines(FieldOf(RequestText(parameter), 2)).size());
  return Joined(ListSteps(random, count), ListEnding(random, count, {}));
}

// The characters of a UTF-8 text.
size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The file dialogs take a name typed now and then; the folder chooser
// moves through its folders by keys. Either ends by its buttons (1 OK, 2
// Cancel) or keys. A name entry that may hold a longer name than Wine's
// item dialog holds (proposed, typed, or both) is only ever cancelled.
std::vector<std::string> RandomFileDialogSteps(Random& random, const std::string& parameter) {
  const std::string kind = FileDialogKind(parameter);
  std::vector<std::string> steps;
  size_t entryAtMost = FieldOf(RequestText(parameter), 4).size();
  for (int i = random.Below(3); i > 0; --i) {
    if (kind == "FOLDER") {
      static const std::vector<std::string> kKeys = {"key down", "key up", "key right", "key left", "key home"};
      steps.push_back(random.Pick(kKeys));
    } else if (!kind.empty() && random.OneIn(2)) {
      const std::string name = TypedText(random);
      entryAtMost += CharacterCount(name);
      steps.push_back("type " + FileNameEntry() + "=" + name);
    } else if (!kind.empty()) {
      steps.push_back("choose 1136=" + std::to_string(random.Below(3)));
    }
  }
  if (kind != "FOLDER" && entryAtMost > kItemDialogNameWineHolds) {
    static const std::vector<std::string> kCancels = {"key esc", "close", "press 2"};
    return Joined(steps, {random.Pick(kCancels)});
  }
  return Joined(steps, Ending(random, {1, 2}));
}

std::vector<std::string> RandomMessageBoxSteps(Random& random, const std::string& parameter) {
  // The buttons of each MB_TYPEMASK value; other values show no known set.
  static const std::vector<std::vector<int>> kButtons = {{1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2}, {2, 10, 11}};
  // Only the first 249 bytes are read.
  const long long type = NumberOf(FieldOf(parameter.substr(0, kStandardRequestLimit - 1), 3));
  const size_t set = static_cast<size_t>(static_cast<uint32_t>(type) & MB_TYPEMASK);
  return Ending(random, set < kButtons.size() ? kButtons[set] : std::vector<int>{});
}

// Movara-Form's parameter, read here on its own as the reference describes
// it: whether it is a form that can be shown, and what its answer may hold.
struct FormRead {
  bool shown = false;
  int buttons = 0;
  bool timeout = false;
  struct Field {
    std::string kind;
    bool required = false;
    std::vector<std::string> options;  // a CHOICE's
  };
  std::vector<Field> fields;
};

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

FormRead ReadFormParameter(const std::string& parameter) {
  FormRead form;
  const std::string text = RequestText(parameter);
  for (const std::string& written : AllLines(FieldOf(text, 3))) {
    const std::string line = Trim(written);
    if (line.empty()) continue;
    if (form.fields.size() == 12) return form;
    size_t wordEnd = 0;
    while (wordEnd < line.size() && line[wordEnd] != ' ' && line[wordEnd] != '\t' && line[wordEnd] != '=') ++wordEnd;
    std::string kind = line.substr(0, wordEnd);
    FormRead::Field field;
    field.required = !kind.empty() && kind.back() == '!';
    if (field.required) kind.pop_back();
    for (char& c : kind) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (kind != "TEXT" && kind != "NOTE" && kind != "SECRET" && kind != "CHECK" && kind != "CHOICE") return form;
    const std::string rest = line.substr(wordEnd);
    const size_t equals = rest.find('=');
    if (Trim(rest.substr(0, equals)).empty()) return form;
    if (kind == "CHOICE") {
      int marks = 0;
      for (const std::string& piece : Split(equals == std::string::npos ? "" : rest.substr(equals + 1), ';')) {
        std::string option = Trim(piece);
        if (!option.empty() && option[0] == '*') {
          option = Trim(option.substr(1));
          if (!option.empty()) ++marks;
        }
        if (!option.empty()) field.options.push_back(option);
      }
      if (field.options.empty() || marks > 1) return form;
    }
    field.kind = kind;
    form.fields.push_back(field);
  }
  const std::string buttons = FieldOf(text, 4);
  form.buttons = buttons.empty() ? 1 : static_cast<int>(std::count(buttons.begin(), buttons.end(), ';')) + 1;
  if (form.buttons > 3) return form;
  const std::string seconds = Trim(FieldOf(text, 5));
  if (seconds.find_first_not_of("0123456789") != std::string::npos) return form;
  const size_t digits = seconds.find_first_not_of('0');
  if (digits != std::string::npos && (seconds.size() - digits > 5 || std::stol(seconds) > 86400)) return form;
  form.timeout = digits != std::string::npos;
  form.shown = true;
  return form;
}

// A value as the field hands it back; "" where it may not be.
std::string FormValueWrong(const FormRead::Field& field, const std::string& value, bool enforced) {
  if (value.find('\0') != std::string::npos) return "holds a NUL";
  if (field.kind == "CHECK") {
    if (value != "0" && value != "1") return "is no tick";
    return enforced && field.required && value != "1" ? "is unticked, yet required" : "";
  }
  if (enforced && field.required && value.empty()) return "is empty, yet required";
  if (field.kind == "CHOICE") {
    if (value.empty() && field.required) return "";
    return IsEntryOf(value, field.options) ? "" : "is none of the options";
  }
  const size_t most = field.kind == "NOTE" ? 4000 : static_cast<size_t>(kControlTextMax);
  return value.size() <= most ? "" : "is longer than the field takes";
}

// "#0"; or the button ("#1".."#3") or the timeout ("#T"), then every
// field's value after a bar; "<<ERROR>>" for what is no form.
std::string CheckForm(const CheckedCall& call) {
  if (RefusedSize(call.parameter, kLargeRequestLimit)) return OneOf(call, {kTooLong});
  const FormRead form = ReadFormParameter(call.parameter);
  if (!form.shown) return OneOf(call, {kError});
  if (!call.outcome.touched) return Written(call);
  const std::string& result = call.outcome.result;
  if (result == "#0") return "";
  const std::string marker = result.substr(0, 2);
  bool known = marker == "#T" && form.timeout;
  for (int button = 1; button <= form.buttons; ++button) known = known || marker == "#" + std::to_string(button);
  if (!known) return "answered " + Seen(call) + ": " + EscapeBytes(marker) + " names no button of the form's " +
                     std::to_string(form.buttons) + (form.timeout ? " nor its timeout" : "");
  if (form.fields.empty()) return result.size() == 2 ? "" : "answered " + Seen(call) + ", not the marker alone";
  if (result.size() < 3 || result[2] != '|') return "answered " + Seen(call) + ": no bar after the marker";
  const std::vector<std::string> values = Split(result.substr(3), '|');
  if (values.size() != form.fields.size()) {
    return "answered " + Seen(call) + ": " + std::to_string(values.size()) + " values for " +
           std::to_string(form.fields.size()) + " fields";
  }
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string wrong = FormValueWrong(form.fields[i], values[i], marker == "#1");
    if (!wrong.empty()) return "answered " + Seen(call) + ": value " + std::to_string(i + 1) + " " + wrong;
  }
  return "";
}

// A form's parameter at random: its parts mostly as the reference writes
// them, now and then not (an unknown kind, a label missing, a thirteenth
// field, a fourth button, a timeout that is no whole number), short
// timeouts among them, so that the clock ends some dialogs.
std::string RandomFormParameter(Random& random) {
  static const std::vector<std::string> kKinds = {"TEXT", "NOTE", "SECRET", "CHECK", "CHOICE", "text", "Choice", "LIST"};
  static const std::vector<std::string> kWords = {"Name", "&Name", "Müller", "a", "Straße", "x|y", "1", "", " ",
                                                  "Grüße € …", "=", ";", "*", "A;*B;C", "*Rot;Blau", ";;", "**"};
  std::string text = random.Pick(kWords) + "|";
  for (int i = random.Below(3); i > 0; --i) text += random.Pick(kWords) + (random.OneIn(3) ? "\r" : " ");
  text += "|";
  const int fields = random.OneIn(10) ? 13 : random.Below(6);
  for (int i = 0; i < fields; ++i) {
    if (i > 0) text += random.OneIn(6) ? "\r\r" : "\r";
    text += (random.OneIn(10) ? " " : "") + random.Pick(kKinds) + (random.OneIn(3) ? "!" : "");
    if (!random.OneIn(15)) text += " " + random.Pick(kWords) + "Feld" + std::to_string(i);
    if (!random.OneIn(4)) {
      text += "=";
      for (int j = random.Below(3); j > 0; --j) text += random.Pick(kWords);
    }
  }
  text += "|";
  for (int i = random.Below(5); i > 0; --i) text += random.Pick(kWords) + (i > 1 ? ";" : "");
  static const std::vector<std::string> kTimeouts = {"", "", "", "0", "1", "2", "30", " 3 ", "x", "-1", "86401"};
  text += "|" + random.Pick(kTimeouts);
  return ParameterBytes(text);
}

// Steps in each field by its kind, then an ending by a button, a key or
// none.
std::vector<std::string> RandomFormSteps(Random& random, const std::string& parameter) {
  const FormRead form = ReadFormParameter(parameter);
  std::vector<std::string> steps;
  for (size_t i = 0; i < form.fields.size(); ++i) {
    const int id = 3001 + static_cast<int>(i);
    const std::string& kind = form.fields[i].kind;
    if (random.OneIn(3)) continue;
    if (kind == "CHECK") {
      steps.push_back((random.OneIn(2) ? "click " : "press ") + std::to_string(id));
    } else if (kind == "CHOICE") {
      steps.push_back("choose " + std::to_string(id) + "=" +
                      std::to_string(random.Below(static_cast<int>(form.fields[i].options.size()) + 1)));
    } else {
      steps = Joined(steps, EditSteps(random, id, kind == "NOTE" ? EditKind::kMultiLine : EditKind::kScrollingLine, ""));
    }
  }
  const std::vector<int> buttons = {1005, 1007, 1008};
  return Joined(steps, Ending(random, std::vector<int>(buttons.begin(), buttons.begin() + std::max(form.buttons, 1))));
}

const std::vector<std::string> kNoSteps;

std::vector<FunctionRow> MakeRows() {
  std::vector<FunctionRow> rows;
  for (uint32_t id = 0; id <= kLastCalledId; ++id) rows.push_back({id, "", CheckNoFunction, nullptr, {"a|b"}, {}});
  const auto row = [&rows](uint32_t id, const char* name, std::string (*check)(const CheckedCall&),
                           std::vector<std::string> (*stepsAtRandom)(Random&, const std::string&),
                           std::vector<std::string> plain, std::vector<std::string> steps) {
    rows[id] = {id, name, check, stepsAtRandom, std::move(plain), std::move(steps)};
  };
  row(0, "Movara-Version", CheckVersion, nullptr, {""}, {});
  // Each kind answered: the proposed name, the start folder; where the
  // dialogs cannot be shown, a kind the function lacks. Wine's item dialog
  // takes no Enter for the folder it shows (Windows' does), so there the
  // folder chooser is met on its other endings only.
  std::vector<std::string> fileDialogs = {"PRINT|Drucken"};
  if (kShellDialogsShown) {
    fileDialogs = {"OPEN|Datei|C:\\windows|win.ini", "SAVE|Sichern|C:\\windows\\temp|Neu|Text=*.txt"};
    if (!ItemDialogShown()) fileDialogs.push_back("FOLDER|Ordner|C:\\windows");
  }
  row(1, "Movara-FileDialog", CheckFileDialog, RandomFileDialogSteps, fileDialogs, {"key enter"});
  row(2, "Movara-Checkbox", CheckCheckbox, RandomCheckboxSteps,
      {ParameterBytes("Sorten?|Äpfel\\rBirnen\\rKirschen|Bestellung|OK|Nein|Birnen")}, {"space 1=0", "press 1005"});
  row(3, "Movara-Checkbox2", CheckCheckbox2, RandomCheckbox2Steps,
      {ParameterBytes("Kunden|OK|Nein|Äpfel\\rBirnen\\rKirschen|Birnen|30|40|200|150")}, {"space 1=2", "key enter"});
  row(4, "Movara-InfoBox1", CheckInfoBox1, RandomInfoBox1Steps, {ParameterBytes("Gespeichert.|OK")}, {"press 1005"});
  row(5, "Movara-InfoBox2", CheckInfoBox2, RandomInfoBox2Steps, {ParameterBytes("Löschen?|Ja|Nein")}, {"press 1007"});
  row(6, "Movara-InfoBox3", CheckInfoBox3, RandomInfoBox3Steps, {"Wohin?|Drucker|Datei|Mail"}, {"press 1008"});
  row(7, "Movara-InputBox", CheckInputBox, RandomInputBoxSteps, {"Name:|Anmeldung|OK|Abbrechen|Anna"}, {"key enter"});
  row(8, "Movara-InputBox2", CheckInputBox2, RandomInputBox2Steps,
      {ParameterBytes("Titel|Wahl:|Rot\\rGrün\\rBlau|Text:|OK|Nein|Notiz")}, {"choose 1009=0", "press 1005"});
  row(9, "Movara-Listbox", CheckListbox, RandomListboxSteps, {ParameterBytes("Farbe?|Rot\\rGrün\\rBlau|Farbe|OK|Nein")},
      {"key enter"});
  row(10, "Movara-Listbox2", CheckPopupList, RandomListbox2Steps, {ParameterBytes("Kunden|Rot\\rGrün|10|20|150|100")},
      {"key enter"});
  // The same random user: in Listbox3 the first choice ends the dialog.
  row(11, "Movara-Listbox3", CheckPopupList, RandomListbox2Steps, {ParameterBytes("Kunden|Rot\\rGrün|10|20|150|100")},
      {"click 1010=1"});
  row(12, "Movara-MessageBox", CheckMessageBox, RandomMessageBoxSteps, {"Fertig.|Movara|0"}, {"key enter"});
  row(13, "Movara-PasswBox", CheckPasswBox, RandomPasswBoxSteps, {"Passwort:|Anmeldung|OK|Abbrechen"},
      {"type 22011=Sommer", "key enter"});
  row(14, "Movara-PasswBox2", CheckPasswBox2, RandomPasswBox2Steps, {"Benutzer:|Passwort:|Anmeldung|OK|Abbrechen"},
      {"type 1006=Anna", "type 22011=Sommer", "press 1005"});
  row(15, "Movara-PasswBox3", CheckPasswBox3, RandomPasswBox3Steps, {"Benutzer:|Passwort:|Zoe\rAnna|Anmeldung|OK|Nein"},
      {"choose 1009=0", "type 22011=Sommer", "press 1005"});
  row(16, "Movara-PasswBox4", CheckPasswBox4, RandomPasswBox4Steps,
      {"Neu:|Alt|Neu|Noch einmal|Titel|OK|Nein|*", "Neu:|Alt|Neu|Noch einmal|Titel|OK|Nein"},
      {"type 22011=a", "type 23015=b", "type 23014=b", "press 1007"});
  row(17, "Movara-MoveWindow", Untouched, nullptr, {"Kunden|10|20", "Kunden|30|40"}, {});
  row(18, "Movara-CenterWindow", Untouched, nullptr, {"Kunden"}, {});
  row(19, "Movara-SizeWindow", Untouched, nullptr, {"Kunden|300|200", "Kunden|320|220"}, {});
  row(20, "Movara-CloseBox", CheckCloseBox, nullptr, {"Kunden"}, {});
  row(21, "Movara-RenameWindow", CheckRenameWindow, nullptr, {"Kunden|Kunden 2", "Kunden|Kunden"}, {});
  row(22, "Movara-MoveFM", CheckMoveFM, nullptr, {"40|30|800|600", ""}, {});
  // Opened, used and closed in turn.
  row(23, "Movara-Progress", CheckProgress, nullptr,
      {"NEW|0|100", "SETSTEP|20", "STEP", "TEXT|50 %", "STOPPED", "DEL", "NEWTEXT|0|100|Abbrechen", "SETPOS|50", "DEL",
       "STOPPED"},
      {});
  row(24, "Movara-RemoveTitleBar", CheckSwitchOrError, nullptr, {"Kunden|0", "Kunden|1"}, {});
  row(25, "Movara-RemoveScrollBar", CheckSwitch, nullptr, {"Kunden|0", "Kunden|1"}, {});
  row(26, "Movara-RemoveResize", CheckSwitch, nullptr, {"Kunden|0", "Kunden|1"}, {});
  row(27, "Movara-MinimizeWindow", CheckSwitchOrError, nullptr, {"Kunden|0", "Kunden|1"}, {});
  row(28, "Movara-RemoveAppMenu", CheckSwitch, nullptr, {"|1"}, {});
  row(29, "Movara-GetMousePosition", CheckMousePosition, nullptr, {"Kunden"}, {});
  row(30, "Movara-RemoveStatusbar", CheckStatusbar, nullptr, {""}, {});
  row(31, "Movara-MaximizeWindow", CheckSwitchOrError, nullptr, {"Kunden|0", "Kunden|1"}, {});
  // Every kind, a value typed into the SECRET, the required box ticked.
  row(32, "Movara-Form", CheckForm, RandomFormSteps,
      {ParameterBytes("Anmeldung|Bitte ausfüllen.|TEXT Name=Anna¶NOTE Notiz=¶SECRET Passwort¶CHECK! Newsletter¶"
                      "CHOICE Abteilung=Vertrieb;*Einkauf|Senden;Abbrechen|")},
      {"type 3003=Sommer", "click 3004", "press 1005"});
  rows[32].parameterAtRandom = RandomFormParameter;
  return rows;
}

}  // namespace

const FunctionRow& FunctionRowOf(uint32_t id) {
  static const std::vector<FunctionRow> rows = MakeRows();
  return rows.at(id);
}

const std::vector<std::string>& StressDocumentTitles() {
  // Windows code page bytes, as the host's window titles hold them.
  static const std::vector<std::string> titles = {"Lieferanten", "Rechnungen", "Gr\xFC\xDF" "e 2026", "Kunden"};
  return titles;
}

void OpenStressScene() {
  CloseAllDocuments();
  HideSideFrames();
  ResetHostFrame();
  for (const std::string& title : StressDocumentTitles()) OpenDocument(title);
  ActivateHostFrame();
}

bool ItemDialogShown() {
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwMajorVersion >= 6;
}

std::string FileNameEntry() { return ItemDialogShown() ? "1152" : "1148"; }
