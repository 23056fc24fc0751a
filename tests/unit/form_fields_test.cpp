/*
 * Tests the form reader and its text helpers. ReadForm takes text split by '|' into title,
 * message, fields, buttons and timeout, and fills a FormDescription. The tests turn each parsed
 * field back into one line of text and compare it with the expected line. Refused forms are
 * checked for the error, part and line they report. CountdownCaption and LabelShown are tested on
 * their own with fixed-size buffers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/form_fields.h"

namespace {

// Labels, values, buttons and options are held as a start and length into the parsed text, not as
// copies, so each check cuts them back out of the same string that was read.
std::string PieceOf(const std::string& text, FormPiece piece) { return text.substr(piece.start, piece.length); }

const char* KindName(FormKind kind) {
  switch (kind) {
    case FormKind::kText: return "TEXT";
    case FormKind::kNote: return "NOTE";
    case FormKind::kSecret: return "SECRET";
    case FormKind::kCheck: return "CHECK";
    case FormKind::kChoice: return "CHOICE";
  }
  // Reached only for a value outside the five listed kinds.
  return "?";
}

// A field as one line: its kind, '!' when required, label, '=' and value,
// then a CHECK's tick or a CHOICE's options with the chosen one in
// brackets.
std::string Described(const std::string& text, const FormField& field) {
  std::string line = std::string(KindName(field.kind)) + (field.required ? "!" : "") + " " +
                     PieceOf(text, field.label) + "=" + PieceOf(text, field.value);
  if (field.kind == FormKind::kCheck) line += field.ticked ? " ticked" : " unticked";
  if (field.kind == FormKind::kChoice) {
    // The options of the value are walked again here. The brackets mark the index that ReadForm
    // stored as chosen, not the star, so "Red;*Green" gives {Red,[Green]} because chosen is 1.
    ChoiceOptions options(text.c_str(), field.value);
    FormPiece option;
    bool marked = false;
    int index = 0;
    line += " {";
    while (options.Next(&option, &marked)) {
      const std::string shown = PieceOf(text, option);
      line += (index > 0 ? "," : "") + (index == field.chosen ? "[" + shown + "]" : shown);
      ++index;
    }
    line += "}";
    // The option count that ReadForm stored must equal the number walked. Empty pieces and a lone
    // star are left out by both, as the "*;Red" case shows with one option.
    EXPECT_EQ(field.options, index);
  }
  return line;
}

std::vector<std::string> FieldsOf(const std::string& text) {
  FormDescription form;
  // On failure the message gives the error code, part and line, so a bad case shows where the
  // reader stopped.
  EXPECT_TRUE(ReadForm(text.data(), text.size(), &form)) << "error " << int(form.error) << " in part "
                                                          << form.errorPart << ", line " << form.errorLine;
  std::vector<std::string> fields;
  for (int i = 0; i < form.fieldCount; ++i) fields.push_back(Described(text, form.fields[i]));
  return fields;
}

TEST(FormFields, EachKindWithItsLabelAndValue) {
  const struct {
    std::string fields;
    std::vector<std::string> read;
  } cases[] = {
      {"TEXT Name=Anna", {"TEXT Name=Anna"}},
      {"", {}},
      // Blanks around the kind and the label are no part of them; the value
      // is taken as written.
      {"  TEXT   Full name  = Anna Maria ", {"TEXT Full name= Anna Maria "}},
      {"text Name=Anna\rNote Remark=\rsEcReT Password=ignored", {"TEXT Name=Anna", "NOTE Remark=", "SECRET Password=ignored"}},
      // No '=': an empty value. A second '=' belongs to the value.
      {"TEXT Name", {"TEXT Name="}},
      {"TEXT Sum=a=b", {"TEXT Sum=a=b"}},
      {"TEXT! Name=", {"TEXT! Name="}},
      {"TEXT!\tName=x", {"TEXT! Name=x"}},
      // Empty lines and lines of blanks are skipped; a line feed is a character.
      {"\r\rTEXT A=1\r  \t \rTEXT B=2\r", {"TEXT A=1", "TEXT B=2"}},
      {"TEXT A=1\n", {"TEXT A=1\n"}},
      // Only "1" ticks.
      {"CHECK Agree=1\rCHECK! Agree too=0\rCHECK Third\rCHECK Fourth= 1",
       {"CHECK Agree=1 ticked", "CHECK! Agree too=0 unticked", "CHECK Third= unticked", "CHECK Fourth= 1 unticked"}},
      {"CHOICE Colour=Red;Green;Blue", {"CHOICE Colour=Red;Green;Blue {[Red],Green,Blue}"}},
      {"CHOICE Colour= Red ; *Green ;;Blue;", {"CHOICE Colour= Red ; *Green ;;Blue; {Red,[Green],Blue}"}},
      // Required: nothing chosen unless an option is marked.
      {"CHOICE! Colour=Red;Green", {"CHOICE! Colour=Red;Green {Red,Green}"}},
      {"CHOICE! Colour=Red;*Green", {"CHOICE! Colour=Red;*Green {Red,[Green]}"}},
      // A star alone marks nothing and is no option.
      {"CHOICE Colour=*;Red", {"CHOICE Colour=*;Red {[Red]}"}},
      {"CHOICE Colour=**Star;Red", {"CHOICE Colour=**Star;Red {[*Star],Red}"}},
      {"TEXT Acc&ount=&1", {"TEXT Acc&ount=&1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // Each case becomes the third part, between a title and message in front and one OK button
    // behind, so only the field text changes from case to case.
    EXPECT_EQ(c.read, FieldsOf("Title|Message|" + c.fields + "|OK|"));
  }
}

TEST(FormFields, TwelveFieldsAtMost) {
  std::string twelve;
  // Every field is followed by two carriage returns, so an empty line comes after each field, and
  // empty lines still count toward line numbers.
  for (int i = 1; i <= 12; ++i) twelve += "TEXT F" + std::to_string(i) + "=\r\r";
  FormDescription form;
  const std::string text = "T|M|" + twelve;
  ASSERT_TRUE(ReadForm(text.data(), text.size(), &form));
  EXPECT_EQ(12, form.fieldCount);
  const std::string thirteen = "T|M|" + twelve + "TEXT F13=";
  EXPECT_FALSE(ReadForm(thirteen.data(), thirteen.size(), &form));
  EXPECT_EQ(FormError::kTooManyFields, form.error);
  EXPECT_EQ(3, form.errorPart);
  EXPECT_EQ(25, form.errorLine);
}

TEST(FormFields, RefusedFormsNameTheirError) {
  const struct {
    std::string text;
    FormError error;
    int part;
    int line;
  } cases[] = {
      {"T|M|TEXTS Name=|OK", FormError::kUnknownKind, 3, 1},
      {"T|M|TEXT Name=\rLIST Colours=a;b", FormError::kUnknownKind, 3, 2},
      {"T|M|!TEXT Name=", FormError::kUnknownKind, 3, 1},
      {"T|M|TEXT!! Name=", FormError::kUnknownKind, 3, 1},
      {"T|M|Name=Anna", FormError::kUnknownKind, 3, 1},
      {"T|M|\r\rTEXT", FormError::kNoLabel, 3, 3},
      {"T|M|TEXT =Anna", FormError::kNoLabel, 3, 1},
      {"T|M|TEXT=Anna", FormError::kNoLabel, 3, 1},
      {"T|M|CHECK!  ", FormError::kNoLabel, 3, 1},
      {"T|M|CHOICE Colour=", FormError::kNoOptions, 3, 1},
      {"T|M|CHOICE Colour= ; ;*", FormError::kNoOptions, 3, 1},
      {"T|M|CHOICE Colour=*Red;*Green", FormError::kTwoChosen, 3, 1},
      {"T|M||A;B;C;D", FormError::kTooManyButtons, 4, 0},
      {"T|M||;;;", FormError::kTooManyButtons, 4, 0},
      {"T|M||OK|abc", FormError::kBadTimeout, 5, 0},
      {"T|M||OK|1.5", FormError::kBadTimeout, 5, 0},
      {"T|M||OK|-3", FormError::kBadTimeout, 5, 0},
      {"T|M||OK|+3", FormError::kBadTimeout, 5, 0},
      {"T|M||OK|1 0", FormError::kBadTimeout, 5, 0},
      {"T|M||OK|86401", FormError::kBadTimeout, 5, 0},
      {"T|M||OK|99999999999999999999", FormError::kBadTimeout, 5, 0},
      // The first error in the text's order is the one named.
      {"T|M|TEXT\rFOO x|A;B;C;D|x", FormError::kNoLabel, 3, 1},
  };
  for (const auto& c : cases) {
    FormDescription form;
    EXPECT_FALSE(ReadForm(c.text.data(), c.text.size(), &form)) << c.text;
    EXPECT_EQ(int(c.error), int(form.error)) << c.text;
    EXPECT_EQ(c.part, form.errorPart) << c.text;
    EXPECT_EQ(c.line, form.errorLine) << c.text;
  }
}

TEST(FormFields, ButtonsAndTimeout) {
  const struct {
    std::string text;
    std::vector<std::string> buttons;
    bool plain;
    int32_t seconds;
  } cases[] = {
      {"T|M||", {""}, true, 0},
      {"T", {""}, true, 0},
      {"T|M||Save", {"Save"}, false, 0},
      // Every ';' divides, so a button keeps its number: an empty caption
      // is an unlabelled button.
      {"T|M||Save;;Cancel|30", {"Save", "", "Cancel"}, false, 30},
      {"T|M||Yes;No| 0 ", {"Yes", "No"}, false, 0},
      {"T|M||OK|007", {"OK"}, false, 7},
      {"T|M||OK|86400|ignored|parts", {"OK"}, false, 86400},
  };
  // A text of only a title still yields one empty button with plainButton set. seconds stays 0
  // when there is no timeout part or when it reads 0, and parts after the timeout are not read.
  for (const auto& c : cases) {
    FormDescription form;
    ASSERT_TRUE(ReadForm(c.text.data(), c.text.size(), &form)) << c.text;
    std::vector<std::string> buttons;
    for (int i = 0; i < form.buttonCount; ++i) buttons.push_back(PieceOf(c.text, form.buttons[i]));
    EXPECT_EQ(c.buttons, buttons) << c.text;
    EXPECT_EQ(c.plain, form.plainButton) << c.text;
    EXPECT_EQ(c.seconds, form.seconds) << c.text;
  }
}

TEST(FormFields, PiecesAreInTheWholeText) {
  // High bytes are Mac Roman letters, which convert byte for byte: the
  // places found in the bytes as the host gives them hold in the text
  // converted.
  const std::string text = "Titel \x8A|Nachricht|TEXT Stra\xA7" "e=M\x9F" "hle\rCHOICE Land=\x80sterreich;*Schweiz|Ja;Nein|5";
  FormDescription form;
  ASSERT_TRUE(ReadForm(text.data(), text.size(), &form));
  ASSERT_EQ(2, form.fieldCount);
  EXPECT_EQ("Stra\xA7" "e", PieceOf(text, form.fields[0].label));
  EXPECT_EQ("M\x9Fhle", PieceOf(text, form.fields[0].value));
  // The star is on the second option, so chosen is 1.
  EXPECT_EQ(1, form.fields[1].chosen);
  EXPECT_EQ("Ja", PieceOf(text, form.buttons[0]));
  EXPECT_EQ(5, form.seconds);
}

TEST(FormFields, CountdownCaption) {
  const struct {
    std::string caption;
    int32_t seconds;
    size_t size;
    std::string shown;
  } cases[] = {
      {"OK", 9, 64, "OK (9)"},
      {"Continue", 30, 64, "Continue (30)"},
      {"", 86400, 64, " (86400)"},
      // Where room is short the caption gives way to the count.
      {"Weiter", 12, 9, "Wei (12)"},
      {"Weiter", 12, 4, " (1"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    // The size counts the terminating zero. With size 9 the result is "Wei (12)", eight characters
    // plus the zero. With size 4 there is room for only three characters, so the caption
    // disappears entirely and the count itself is cut. The return value is the number of
    // characters written.
    const size_t length = CountdownCaption(c.caption.data(), c.caption.size(), c.seconds, buffer, c.size);
    EXPECT_EQ(c.shown, std::string(buffer)) << c.caption << " " << c.seconds;
    EXPECT_EQ(c.shown.size(), length);
  }
}

TEST(FormFields, LabelShownWithoutItsShortcutMark) {
  const struct {
    std::string label;
    std::string shown;
  } cases[] = {
      {"&Name", "Name"}, {"Na&me", "Name"}, {"Tom && Jerry", "Tom & Jerry"}, {"End&", "End"}, {"", ""},
  };
  for (const auto& c : cases) {
    char buffer[64];
    // A single '&' is dropped, "&&" gives one '&', and a trailing lone '&' is dropped. The buffer
    // is terminated, and the return value excludes the terminator.
    EXPECT_EQ(c.shown.size(), LabelShown(c.label.data(), c.label.size(), buffer)) << c.label;
    EXPECT_EQ(c.shown, std::string(buffer)) << c.label;
  }
}

}  // namespace
