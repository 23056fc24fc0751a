// The grammar of the scripted user's steps: reading a step's verb and its
// argument (control ids, item numbers, keys, typed text) into a UserStep.
#include "hostsim/steps.h"

#include <cstdlib>

namespace {

// Forms the placeholder that UserStepSyntax prints after each verb.
const char* ArgumentSyntax(StepArgument argument) {
  switch (argument) {
    case StepArgument::kNone: return "";
    case StepArgument::kControl: return "ID";
    case StepArgument::kKey: return "KEY";
    case StepArgument::kControlText: return "ID=TEXT";
    case StepArgument::kControlIndex: return "ID=N";
    case StepArgument::kControlMaybeIndex: return "ID[=N]";
    case StepArgument::kMilliseconds: return "MS";
    case StepArgument::kFile: return "FILE.png";
  }
  return "";
}

// Ties a verb to the step kind it makes and the shape of argument it must be followed by.
struct StepWord {
  const char* verb;
  StepKind kind;
  StepArgument argument;
};

// The verbs, in the order of the list at the top of steps.h.
const StepWord kStepWords[] = {
    {"press", StepKind::kPress, StepArgument::kControl},
    {"key", StepKind::kKey, StepArgument::kKey},
    {"type", StepKind::kType, StepArgument::kControlText},
    {"set", StepKind::kSet, StepArgument::kControlText},
    {"paste", StepKind::kPaste, StepArgument::kControlText},
    {"choose", StepKind::kChoose, StepArgument::kControlIndex},
    {"click", StepKind::kClick, StepArgument::kControlMaybeIndex},
    {"dblclick", StepKind::kDoubleClick, StepArgument::kControlIndex},
    {"rclick", StepKind::kRightClick, StepArgument::kControlIndex},
    {"slip", StepKind::kSlip, StepArgument::kControl},
    {"tick", StepKind::kTick, StepArgument::kControlIndex},
    {"space", StepKind::kSpace, StepArgument::kControlIndex},
    {"look", StepKind::kLook, StepArgument::kNone},
    {"wait", StepKind::kWait, StepArgument::kMilliseconds},
    {"close", StepKind::kClose, StepArgument::kNone},
    {"restore", StepKind::kRestore, StepArgument::kNone},
    {"snap", StepKind::kSnap, StepArgument::kFile},
    {"snapframe", StepKind::kSnapFrame, StepArgument::kFile},
};

// A word for every kind: a kind added without its word fails to build.
static_assert(sizeof kStepWords / sizeof kStepWords[0] == static_cast<size_t>(StepKind::kSnapFrame) + 1,
              "every step kind has its verb");

// Matches verbs exactly and case-sensitively; null for an unknown verb.
const StepWord* WordOf(const std::string& verb) {
  for (const StepWord& word : kStepWords) {
    if (verb == word.verb) return &word;
  }
  return nullptr;
}

// Falls back to the first word, press, for a kind missing from the table.
const StepWord& WordOf(StepKind kind) {
  for (const StepWord& word : kStepWords) {
    if (word.kind == kind) return word;
  }
  return kStepWords[0];
}

// A whole decimal number, nothing before or after it: stricter than the
// plug-in's reading of a field, so that a mistyped step fails at once.
bool ReadWholeDecimal(const std::string& text, int* number) {
  // Examples: "12" gives 12 and "-1" gives -1, while "12x", " 12" and "+3" are refused; callers
  // that need a count check for sign themselves.
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // strtol skips leading spaces and accepts a plus sign by itself, so both are refused here
  // explicitly.
  if (*end != '\0' || text[0] == ' ' || text[0] == '+') return false;
  *number = static_cast<int>(value);
  return true;
}

// Takes at most one modifier: "ctrl+alt+x" sets ctrl, then fails on "alt+x". Key names are lower
// case and must match exactly.
bool ReadKey(const std::string& name, UserStep* step) {
  std::string key = name;
  if (key.compare(0, 5, "ctrl+") == 0) {
    step->ctrl = true;
    key = key.substr(5);
  } else if (key.compare(0, 4, "alt+") == 0) {
    step->alt = true;
    key = key.substr(4);
  }
  // The only keys a step can name; anything else makes ReadKey return false.
  static const struct {
    const char* name;
    UINT key;
  } kKeys[] = {{"enter", VK_RETURN}, {"esc", VK_ESCAPE},   {"tab", VK_TAB},   {"space", VK_SPACE},
               {"up", VK_UP},        {"down", VK_DOWN},    {"left", VK_LEFT}, {"right", VK_RIGHT},
               {"home", VK_HOME},    {"end", VK_END},      {"f4", VK_F4}};
  for (const auto& entry : kKeys) {
    if (key == entry.name) {
      step->key = entry.key;
      return true;
    }
  }
  return false;
}

// What a user types or pastes, written in UTF-8, as the characters of the
// ANSI code page that a dialog's controls receive ('?' where it has none).
bool TypedBytes(const std::string& written, std::string* bytes, std::wstring* wideText) {
  // Both outputs are cleared first, so empty input succeeds with both empty.
  bytes->clear();
  wideText->clear();
  if (written.empty()) return true;
  // This first pass only measures and rejects invalid UTF-8; the second pass fills the buffer once
  // the text is known to be valid.
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, written.data(),
                                       static_cast<int>(written.size()), nullptr, 0);
  if (wide <= 0) return false;
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, written.data(), static_cast<int>(written.size()), &text[0], wide);
  // Characters the ANSI code page lacks become "?", while wideText keeps the full UTF-16 text.
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), wide, nullptr, 0, "?", nullptr);
  bytes->assign(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), wide, &(*bytes)[0], size, "?", nullptr);
  *wideText = text;
  return true;
}

// Reads the argument after the verb; false with the reason otherwise.
bool ReadArgument(StepArgument argument, const std::string& rest, UserStep* step, std::string* reason) {
  // Splits at the first '=' only, so "1001=a=b" gives id 1001 and text "a=b"; without '=',
  // `before` is the whole rest and `after` is empty.
  const size_t equals = rest.find('=');
  const std::string before = rest.substr(0, equals);
  const std::string after = equals == std::string::npos ? std::string() : rest.substr(equals + 1);
  // Each case sets its reason before returning, so a false result carries that case's wording to
  // the caller.
  switch (argument) {
    case StepArgument::kNone:
      *reason = "takes no argument";
      return rest.empty();
    case StepArgument::kControl:
      *reason = "needs a control id";
      return ReadWholeDecimal(rest, &step->id);
    case StepArgument::kKey:
      *reason = "needs a key: enter, esc, tab, space, up, down, left, right, home, end, f4, ctrl+KEY, alt+KEY";
      return ReadKey(rest, step);
    case StepArgument::kControlText:
      *reason = "needs ID=TEXT, the text in UTF-8";
      return equals != std::string::npos && ReadWholeDecimal(before, &step->id) && TypedBytes(after, &step->text, &step->wideText);
    case StepArgument::kControlIndex:
      *reason = "needs ID=N, N an item from 0";
      return equals != std::string::npos && ReadWholeDecimal(before, &step->id) &&
             ReadWholeDecimal(after, &step->index) && step->index >= 0;
    case StepArgument::kControlMaybeIndex:
      // With an '=' it reads as ID=N, and that case's reason applies.
      if (equals != std::string::npos) return ReadArgument(StepArgument::kControlIndex, rest, step, reason);
      *reason = "needs ID or ID=N, N an item from 0";
      // An index of -1 marks a click on the control itself; ActsOnItem relies on it.
      step->index = -1;
      return ReadWholeDecimal(rest, &step->id);
    case StepArgument::kMilliseconds:
      *reason = "needs a number of milliseconds";
      // The milliseconds are kept in `index`.
      return ReadWholeDecimal(rest, &step->index) && step->index >= 0;
    case StepArgument::kFile:
      *reason = "needs a file name";
      // Only emptiness is checked; the name is kept as written in `text`.
      step->text = rest;
      return !rest.empty();
  }
  return false;
}

}  // namespace

// True for every argument shape that begins with a control id.
bool UsesControl(const UserStep& step) {
  const StepArgument argument = WordOf(step.kind).argument;
  return argument == StepArgument::kControl || argument == StepArgument::kControlText ||
         argument == StepArgument::kControlIndex || argument == StepArgument::kControlMaybeIndex;
}

// kControlMaybeIndex steps act on an item only when an "=N" set the index to 0 or more.
bool ActsOnItem(const UserStep& step) {
  const StepArgument argument = WordOf(step.kind).argument;
  return argument == StepArgument::kControlIndex || (argument == StepArgument::kControlMaybeIndex && step.index >= 0);
}

// Splits at the first space only, so "press  12" leaves " 12", which ReadWholeDecimal refuses. The
// step is reset first, so nothing from an earlier parse lingers.
bool ParseUserStep(const std::string& text, UserStep* step, std::string* error) {
  const size_t space = text.find(' ');
  const std::string verb = text.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : text.substr(space + 1);
  *step = UserStep();
  step->written = text;
  const StepWord* word = WordOf(verb);
  // Stays as the reason for an unknown verb, giving "cannot read the user step 'foo 1': 'foo' is
  // no step".
  std::string reason = "is no step";
  if (word != nullptr) {
    step->kind = word->kind;
    if (ReadArgument(word->argument, rest, step, &reason)) return true;
  }
  *error = "cannot read the user step '" + text + "': '" + verb + "' " + reason;
  return false;
}

// kBare is for verbs that take no argument; any other known verb counts as taking one.
StepVerb LookUpStepVerb(const std::string& verb) {
  const StepWord* word = WordOf(verb);
  if (word == nullptr) return StepVerb::kUnknown;
  return word->argument == StepArgument::kNone ? StepVerb::kBare : StepVerb::kWithArgument;
}

// One line per verb in table order, such as "type ID=TEXT" or the bare "look".
std::vector<std::string> UserStepSyntax() {
  std::vector<std::string> syntax;
  for (const StepWord& word : kStepWords) {
    const std::string argument = ArgumentSyntax(word.argument);
    syntax.push_back(argument.empty() ? word.verb : std::string(word.verb) + " " + argument);
  }
  return syntax;
}
