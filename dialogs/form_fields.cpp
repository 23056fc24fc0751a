/*
 * Reads a form description out of the request text, whose parts are separated by '|': part 3 holds
 * one field per non-empty line, part 4 the button captions separated by ';', and part 5 the
 * timeout in seconds. ReadForm resets the description and reads the three parts in order, stopping
 * at the first failure, which Fail records with its part and line number. Every piece is stored as
 * a start and a length within the text, never copied, so the text must stay in place while the
 * description is used. ChoiceOptions walks a CHOICE's options both here and in the dialog, and
 * CountdownCaption and LabelShown shape captions as the dialog shows them.
 */
#include "dialogs/form_fields.h"

#include <cstring>

#include "dialogs/lines.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The piece between `start` and `end` without the blanks around it.
FormPiece Trimmed(const char* text, size_t start, size_t end) {
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return FormPiece{start, end - start};
}

// Where the first `separator` from `start` on lies, or `end` without one.
size_t SeparatorOr(const char* text, size_t start, size_t end, char separator) {
  const void* found = std::memchr(text + start, separator, end - start);
  return found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - text) : end;
}

// Where part `part` (from 1) of the text starts and ends; an absent part
// is empty, at the text's end.
FormPiece Part(const char* text, size_t length, int part) {
  // For "a|b" and part 3: the first skip lands at 2, the second finds no '|' and lands at 4, past
  // the length 3, so the part is {3, 0}.
  size_t start = 0;
  for (int skipped = 1; skipped < part; ++skipped) {
    start = SeparatorOr(text, start, length, '|') + 1;
    if (start > length) return FormPiece{length, 0};
  }
  return FormPiece{start, SeparatorOr(text, start, length, '|') - start};
}

struct KindWord {
  const char* word;
  FormKind kind;
};
const KindWord kKinds[] = {
    {"TEXT", FormKind::kText},   {"NOTE", FormKind::kNote},     {"SECRET", FormKind::kSecret},
    {"CHECK", FormKind::kCheck}, {"CHOICE", FormKind::kChoice},
};

// The kind a word names, in capitals or not.
bool KindNamed(const char* word, size_t length, FormKind* kind) {
  for (const KindWord& known : kKinds) {
    if (std::strlen(known.word) != length) continue;
    // Clearing bit 0x20 turns a lowercase letter into its capital, so "Choice" and "CHOICE" both
    // match.
    size_t i = 0;
    while (i < length && (word[i] & ~0x20) == known.word[i]) ++i;
    if (i == length) {
      *kind = known.kind;
      return true;
    }
  }
  return false;
}

// A CHOICE's options counted, and the one chosen at the start found.
FormError ReadOptions(const char* text, FormField* field) {
  ChoiceOptions options(text, field->value);
  FormPiece option;
  bool marked = false;
  int32_t marks = 0;
  // For "a; *b ;c" this counts 3 options and sets chosen to 1; a second '*' fails the whole form.
  while (options.Next(&option, &marked)) {
    if (marked) {
      if (++marks > 1) return FormError::kTwoChosen;
      field->chosen = field->options;
    }
    ++field->options;
  }
  if (field->options == 0) return FormError::kNoOptions;
  // With no mark, a required CHOICE starts with nothing chosen (-1), so FirstUnfilled can hold
  // button 1 back; any other CHOICE starts on its first option.
  if (marks == 0) field->chosen = field->required ? -1 : 0;
  return FormError::kNone;
}

// One line of part 3 that is not empty: `start` to `end`, without its
// carriage return.
FormError ReadFieldLine(const char* text, size_t start, size_t end, FormField* field) {
  size_t wordEnd = start;
  while (wordEnd < end && !IsBlank(text[wordEnd]) && text[wordEnd] != '=') ++wordEnd;
  size_t kindEnd = wordEnd;
  // A trailing '!' on the kind word marks the field required: "check! Agree=1" is a required CHECK
  // labelled "Agree".
  field->required = kindEnd > start && text[kindEnd - 1] == '!';
  if (field->required) --kindEnd;
  if (!KindNamed(text + start, kindEnd - start, &field->kind)) return FormError::kUnknownKind;
  const size_t labelEnd = SeparatorOr(text, wordEnd, end, '=');
  field->label = Trimmed(text, wordEnd, labelEnd);
  if (field->label.length == 0) return FormError::kNoLabel;
  // The value begins right after the first '=' and is not trimmed; a line without '=' gets an
  // empty value at the line's end.
  field->value = labelEnd < end ? FormPiece{labelEnd + 1, end - labelEnd - 1} : FormPiece{end, 0};
  switch (field->kind) {
    case FormKind::kCheck:
      // Only a value of exactly "1" ticks a CHECK; " 1" or "yes" leaves it unticked.
      field->ticked = field->value.length == 1 && text[field->value.start] == '1';
      break;
    case FormKind::kChoice:
      return ReadOptions(text, field);
    case FormKind::kText:
    case FormKind::kNote:
    case FormKind::kSecret:
      break;
  }
  return FormError::kNone;
}

bool Fail(FormDescription* form, FormError error, int part, int line) {
  form->error = error;
  form->errorPart = part;
  form->errorLine = line;
  return false;
}

bool ReadFields(const char* text, FormPiece part, FormDescription* form) {
  AllLines lines(text + part.start, part.length);
  const char* lineText = nullptr;
  size_t lineLength = 0;
  for (int line = 1; lines.Next(&lineText, &lineLength); ++line) {
    const size_t start = static_cast<size_t>(lineText - text);
    const size_t lineEnd = start + lineLength;
    const FormPiece words = Trimmed(text, start, lineEnd);
    // A blank line makes no field but still counts, so errorLine matches the line the user sees.
    if (words.length == 0) continue;
    if (form->fieldCount == kMostFormFields) return Fail(form, FormError::kTooManyFields, 3, line);
    // The value runs to the line's end, blanks and all.
    const FormError error = ReadFieldLine(text, words.start, lineEnd, &form->fields[form->fieldCount]);
    if (error != FormError::kNone) return Fail(form, error, 3, line);
    ++form->fieldCount;
  }
  return true;
}

bool ReadButtons(const char* text, FormPiece part, FormDescription* form) {
  // An empty part 4 gives one unnamed button, which ButtonCaption shows as "OK".
  if (part.length == 0) {
    form->buttonCount = 1;
    form->buttons[0] = part;
    form->plainButton = true;
    return true;
  }
  const size_t end = part.start + part.length;
  size_t start = part.start;
  // Running while start equals end keeps a trailing ';' as an empty last caption: "Yes;" gives
  // "Yes" and "".
  while (start <= end) {
    const size_t captionEnd = SeparatorOr(text, start, end, ';');
    if (form->buttonCount == kMostFormButtons) return Fail(form, FormError::kTooManyButtons, 4, 0);
    form->buttons[form->buttonCount++] = FormPiece{start, captionEnd - start};
    start = captionEnd + 1;
  }
  return true;
}

bool ReadTimeout(const char* text, FormPiece part, FormDescription* form) {
  const FormPiece number = Trimmed(text, part.start, part.start + part.length);
  int32_t seconds = 0;
  // An empty or all-blank part leaves seconds at 0, meaning no countdown; the bound is checked
  // after every digit, so a long run of digits fails before it can grow further.
  for (size_t i = number.start; i < number.start + number.length; ++i) {
    if (text[i] < '0' || text[i] > '9') return Fail(form, FormError::kBadTimeout, 5, 0);
    seconds = seconds * 10 + (text[i] - '0');
    if (seconds > kMostFormSeconds) return Fail(form, FormError::kBadTimeout, 5, 0);
  }
  form->seconds = seconds;
  return true;
}

}  // namespace

bool ReadForm(const char* text, size_t length, FormDescription* form) {
  *form = FormDescription();
  return ReadFields(text, Part(text, length, 3), form) && ReadButtons(text, Part(text, length, 4), form) &&
         ReadTimeout(text, Part(text, length, 5), form);
}

bool ChoiceOptions::Next(FormPiece* option, bool* marked) {
  while (next_ <= end_) {
    const size_t optionEnd = SeparatorOr(text_, next_, end_, ';');
    FormPiece piece = Trimmed(text_, next_, optionEnd);
    next_ = optionEnd + 1;
    *marked = piece.length > 0 && text_[piece.start] == '*';
    // A lone "*" trims down to nothing and is skipped like an empty option.
    if (*marked) piece = Trimmed(text_, piece.start + 1, piece.start + piece.length);
    if (piece.length == 0) continue;
    *option = piece;
    return true;
  }
  return false;
}

size_t CountdownCaption(const char* caption, size_t length, int32_t seconds, char* buffer, size_t size) {
  if (size == 0) return 0;
  // " (", the digits, ")": the caption gives way to them where room is short.
  char suffix[16] = " (";
  size_t suffixLength = 2;
  char digits[12];
  size_t count = 0;
  uint32_t rest = seconds > 0 ? static_cast<uint32_t>(seconds) : 0;
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  while (count > 0) suffix[suffixLength++] = digits[--count];
  suffix[suffixLength++] = ')';
  // The caption is cut first so the count stays whole: "Cancel", 30 seconds and a 10-byte buffer
  // leave 9 characters, "Can (30)" with one byte of the caption dropped.
  if (suffixLength >= size) suffixLength = size - 1;
  const size_t kept = length < size - 1 - suffixLength ? length : size - 1 - suffixLength;
  std::memcpy(buffer, caption, kept);
  std::memcpy(buffer + kept, suffix, suffixLength);
  buffer[kept + suffixLength] = 0;
  return kept + suffixLength;
}

size_t LabelShown(const char* label, size_t length, char* buffer) {
  size_t written = 0;
  for (size_t i = 0; i < length; ++i) {
    // An '&' is dropped and the character after it kept as it is, so "Sa&ve" shows "Save", "&&"
    // shows one "&", and an '&' at the very end vanishes; the buffer must hold length + 1 bytes.
    if (label[i] == '&' && ++i == length) break;
    buffer[written++] = label[i];
  }
  buffer[written] = 0;
  return written;
}
