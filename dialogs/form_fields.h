// What Movara-Form reads out of its parameter before any dialog shows: the
// fields, the buttons and the timeout a form is made of, or why the text
// describes no form that can be shown. Needs no Windows header.
//
// The parameter's parts, separated by '|': 1 the title, 2 a message, 3 the
// fields, 4 the buttons, 5 the timeout; parts after the fifth are ignored.
//
// Part 3 holds one field per line (lines end at carriage returns, the
// host's paragraph mark); a line of blanks only is empty and skipped. A
// line is its kind (the first word, in capitals or not, with a '!' right
// after it for a required field), blanks, its label up to the first '=',
// and its value after that '=' as written (none without a '='). Blanks
// around the kind and the label are no part of them. The kinds:
//   TEXT    one line; the value is the text it shows at the start
//   NOTE    several lines; the same
//   SECRET  one masked line; a value is ignored
//   CHECK   a check box, its label beside it; value "1" ticks it
//   CHOICE  a drop-down list of the options in the value, separated by
//           ';', blanks around each and empty ones left out; the option
//           written with a '*' in front is chosen at the start (the star
//           is not shown), else the first; a required CHOICE! starts with
//           nothing chosen unless an option has the star
// Part 4 holds one to three button captions separated by ';', the first
// the default; an empty part is one button "OK". Part 5 is the timeout in
// whole seconds, blanks around it allowed; empty or 0 is none.
//
// The pieces it finds are places in the parameter text: its structure is
// all in ASCII, which the conversion from Mac Roman keeps byte for byte,
// so they are the same places in the text converted.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMostFormFields = 12;
constexpr int kMostFormButtons = 3;
// A countdown longer than a day is no countdown.
constexpr int32_t kMostFormSeconds = 86400;

enum class FormKind : uint8_t { kText, kNote, kSecret, kCheck, kChoice };

// Why a parameter text describes no form that can be shown.
enum class FormError : uint8_t {
  kNone,
  kUnknownKind,      // a field line's first word is none of the kinds
  kNoLabel,          // a field line has nothing before its '=', or nothing after its kind
  kTooManyFields,    // a thirteenth field line
  kNoOptions,        // a CHOICE whose value names no option
  kTwoChosen,        // a CHOICE with more than one option marked '*'
  kTooManyButtons,   // four captions or more
  kBadTimeout,       // not a whole number of seconds from 0 to kMostFormSeconds
};

// A piece of the parameter text: `length` bytes from `start`.
struct FormPiece {
  size_t start = 0;
  size_t length = 0;
};

struct FormField {
  FormKind kind = FormKind::kText;
  bool required = false;
  FormPiece label;
  FormPiece value;   // what follows the '=': empty without one
  bool ticked = false;     // CHECK: the value is "1"
  int32_t options = 0;     // CHOICE: the options, empty ones left out
  int32_t chosen = -1;     // CHOICE: the option chosen at the start, -1 for none
};

struct FormDescription {
  int fieldCount = 0;
  FormField fields[kMostFormFields];
  int buttonCount = 0;
  // Each caption as written; with `plainButton` the part was empty and the
  // one button's caption is "OK".
  FormPiece buttons[kMostFormButtons];
  bool plainButton = false;
  int32_t seconds = 0;  // 0: no timeout
  FormError error = FormError::kNone;
  // The part the error is in (3, 4 or 5), and for part 3 the line (from 1,
  // empty lines counted) that holds it.
  int errorPart = 0;
  int errorLine = 0;
};

// Reads the `length` bytes of `text`, a whole parameter text, into `form`.
// False, with the error and its place in `form`, when the text describes
// no form that can be shown; the first error in the order of the text wins.
bool ReadForm(const char* text, size_t length, FormDescription* form);

// The options of a CHOICE field's value, in order: blanks around each
// taken off, empty ones left out, the chosen one's '*' not included.
class ChoiceOptions {
 public:
  ChoiceOptions(const char* text, FormPiece value) : text_(text), next_(value.start), end_(value.start + value.length) {}
  // The next option; false when none is left.
  bool Next(FormPiece* option, bool* marked);

 private:
  const char* text_;
  size_t next_;
  size_t end_;
};

// What the form's countdown shows on the first button: "OK (9)". Writes
// into `buffer` of `size` bytes, always terminated, and returns the length.
size_t CountdownCaption(const char* caption, size_t length, int32_t seconds, char* buffer, size_t size);

// The `length` bytes of a label as a static control shows them: a '&'
// marks the next character as the shortcut and is not shown, "&&" shows
// one '&'. Writes them into `buffer` (at least `length` + 1 bytes),
// terminated, and returns their count.
size_t LabelShown(const char* label, size_t length, char* buffer);
