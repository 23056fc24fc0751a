#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/form_layout.h"

namespace {

std::string Shown(const FormBox& box) {
  return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) + "x" +
         std::to_string(box.height);
}

bool Inside(const FormBox& box, const FormLayout& layout) {
  return box.x >= 0 && box.y >= 0 && box.width >= 0 && box.height >= 0 && box.x + box.width <= layout.clientWidth &&
         box.y + box.height <= layout.clientHeight;
}

bool Empty(const FormBox& box) { return box.width == 0 && box.height == 0; }

// A screen as the form may meet it: the dialog font's base units, the work
// area of an 800 by 600 screen with the task bar, and the frame Windows
// draws, at 96 and at 120 DPI (MS Sans Serif 8, and Tahoma 8 as Wine
// draws the dialogs).
struct Screen {
  const char* name;
  int32_t baseX, baseY;
  int32_t workHeight;
  int32_t frameWidth, frameHeight;
  int32_t check, arrow;
};
const Screen kScreens[] = {
    {"96 DPI, MS Sans Serif", 6, 13, 570, 6, 25, 13, 16},
    {"96 DPI, Tahoma", 6, 13, 570, 6, 25, 13, 17},
    {"120 DPI, MS Sans Serif", 8, 16, 562, 8, 31, 16, 20},
    {"120 DPI, Tahoma", 7, 16, 562, 8, 31, 16, 21},
};

// Each kind's label and content widths as the font gives them: about
// a base unit's width a character.
FormMeasures Measures(const Screen& screen, const std::vector<FormKind>& kinds, int32_t messageWidth) {
  FormMeasures measures;
  measures.baseX = screen.baseX;
  measures.baseY = screen.baseY;
  measures.workWidth = 800;
  measures.workHeight = screen.workHeight;
  measures.frameWidth = screen.frameWidth;
  measures.frameHeight = screen.frameHeight;
  measures.checkWidth = screen.check;
  measures.arrowWidth = screen.arrow;
  measures.fieldCount = static_cast<int32_t>(kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    FormMeasures::Row& row = measures.rows[i];
    row.kind = kinds[i];
    row.labelWidth = static_cast<int32_t>((8 + i % 9) * screen.baseX);
    row.contentWidth = kinds[i] == FormKind::kCheck ? 40 * screen.baseX : kinds[i] == FormKind::kChoice ? 14 * screen.baseX : 0;
    row.options = kinds[i] == FormKind::kChoice ? 5 : 0;
  }
  measures.anyRequired = !kinds.empty();
  measures.buttonCount = 3;
  measures.buttonTextWidths[0] = 7 * screen.baseX;  // "OK (30)"
  measures.buttonTextWidths[1] = 6 * screen.baseX;
  measures.buttonTextWidths[2] = 4 * screen.baseX;
  measures.messageWidth = messageWidth;
  return measures;
}

// What every layout keeps to: each box in the client area, the rows one
// under the other with labels left of their fields, the note and the
// buttons below them, the first button rightmost, and the whole window
// within the work area.
void ExpectSound(const FormMeasures& measures, const FormLayout& layout) {
  EXPECT_LE(layout.clientWidth + measures.frameWidth, measures.workWidth);
  EXPECT_LE(layout.clientHeight + measures.frameHeight, measures.workHeight);
  EXPECT_TRUE(Inside(layout.message, layout)) << "message " << Shown(layout.message);
  int32_t below = layout.message.y + layout.message.height;
  for (int32_t i = 0; i < measures.fieldCount; ++i) {
    SCOPED_TRACE("field " + std::to_string(i + 1));
    const FormBox& field = layout.fields[i];
    const FormBox& label = layout.labels[i];
    EXPECT_TRUE(Inside(field, layout)) << Shown(field);
    EXPECT_TRUE(Inside(label, layout)) << Shown(label);
    EXPECT_GT(field.y, below) << "overlaps what is above it";
    if (measures.rows[i].kind == FormKind::kCheck) {
      EXPECT_TRUE(Empty(label)) << Shown(label);
    } else {
      EXPECT_LE(label.x + label.width, field.x) << "label " << Shown(label) << ", field " << Shown(field);
      EXPECT_GE(label.y, field.y);
      EXPECT_LE(label.y + label.height, field.y + field.height + measures.baseY);
    }
    EXPECT_GE(field.height, measures.baseY) << "no line of text fits";
    below = field.y + field.height;
  }
  if (measures.anyRequired) {
    EXPECT_TRUE(Inside(layout.note, layout)) << Shown(layout.note);
    EXPECT_GT(layout.note.y, below);
    below = layout.note.y + layout.note.height;
  }
  for (int32_t i = 0; i < measures.buttonCount; ++i) {
    EXPECT_TRUE(Inside(layout.buttons[i], layout)) << Shown(layout.buttons[i]);
    EXPECT_GT(layout.buttons[i].y, below);
    if (i > 0) EXPECT_LT(layout.buttons[i].x + layout.buttons[i].width, layout.buttons[i - 1].x);
  }
}

// Twelve fields of any kind, a message of many lines and three buttons
// fit an 800 by 600 screen at 96 and at 120 DPI; what is too tall for it
// scrolls.
TEST(FormLayout, TwelveFieldsFitAnEightHundredBySixHundredScreen) {
  const std::vector<std::vector<FormKind>> forms = {
      std::vector<FormKind>(12, FormKind::kText),
      std::vector<FormKind>(12, FormKind::kNote),
      std::vector<FormKind>(12, FormKind::kChoice),
      {FormKind::kText, FormKind::kNote, FormKind::kSecret, FormKind::kCheck, FormKind::kChoice, FormKind::kText,
       FormKind::kNote, FormKind::kSecret, FormKind::kCheck, FormKind::kChoice, FormKind::kNote, FormKind::kText},
  };
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    for (size_t form = 0; form < forms.size(); ++form) {
      for (int32_t lines : {0, 1, 3, 40}) {
        SCOPED_TRACE("form " + std::to_string(form) + ", a message of " + std::to_string(lines) + " lines");
        const FormMeasures measures = Measures(screen, forms[form], lines > 0 ? 2000 : 0);
        const FormLayout layout = LayOutForm(measures, lines);
        ExpectSound(measures, layout);
        if (lines > 0) EXPECT_GE(layout.message.height, screen.baseY) << "no line of the message shows";
        EXPECT_EQ(lines * screen.baseY > layout.message.height, layout.messageScrolls);
      }
    }
  }
}

TEST(FormLayout, RoomAllowingTheMessageShowsWholeAndNotesShowThreeLines) {
  const Screen& screen = kScreens[0];
  const FormMeasures measures = Measures(screen, {FormKind::kText, FormKind::kNote, FormKind::kCheck}, 900);
  const FormLayout layout = LayOutForm(measures, 4);
  ExpectSound(measures, layout);
  EXPECT_EQ(4 * screen.baseY, layout.message.height);
  EXPECT_FALSE(layout.messageScrolls);
  EXPECT_EQ(3 * screen.baseY + 7, layout.fields[1].height);
  EXPECT_TRUE(layout.noteScrolls[1]);
  // The message wraps at its widest reading width: 260 dialog units.
  EXPECT_EQ(FormMessageWidth(measures), layout.message.width);
  EXPECT_EQ(390, layout.message.width);
}

TEST(FormLayout, ColumnsSizedToTheLongestLabel) {
  const Screen& screen = kScreens[0];
  FormMeasures measures = Measures(screen, {FormKind::kText, FormKind::kSecret, FormKind::kCheck}, 0);
  measures.rows[0].labelWidth = 30;
  measures.rows[1].labelWidth = 75;
  // A CHECK's label is beside its box, in the field column.
  measures.rows[2].labelWidth = 500;
  measures.rows[2].contentWidth = 60;
  FormLayout layout = LayOutForm(measures, 0);
  EXPECT_EQ(75, layout.labels[0].width);
  EXPECT_EQ(75, layout.labels[1].width);
  EXPECT_EQ(layout.fields[0].x, layout.fields[2].x);
  EXPECT_EQ(11 + 75 + 8, layout.fields[0].x);
  // A label past 120 dialog units is cut there (it ends in "...").
  measures.rows[1].labelWidth = 400;
  layout = LayOutForm(measures, 0);
  EXPECT_EQ(180, layout.labels[1].width);
  // No label column where no field has one.
  const FormMeasures checks = Measures(screen, {FormKind::kCheck, FormKind::kCheck}, 0);
  layout = LayOutForm(checks, 0);
  EXPECT_EQ(11, layout.fields[0].x);
}

TEST(FormLayout, WithoutFieldsAMessageAndButtons) {
  const Screen& screen = kScreens[0];
  FormMeasures measures = Measures(screen, {}, 200);
  measures.buttonCount = 1;
  const FormLayout layout = LayOutForm(measures, 2);
  ExpectSound(measures, layout);
  EXPECT_TRUE(Empty(layout.note));
  // As wide as an info box: 187 dialog units.
  EXPECT_EQ(282, layout.clientWidth);
  EXPECT_EQ(layout.clientWidth - 11 - 75, layout.buttons[0].x);
  measures.messageWidth = 0;
  const FormLayout bare = LayOutForm(measures, 0);
  EXPECT_TRUE(Empty(bare.message));
  EXPECT_EQ(11, bare.buttons[0].y);
}

TEST(FormLayout, ButtonsGrowWithTheirCaptions) {
  const Screen& screen = kScreens[0];
  FormMeasures measures = Measures(screen, {FormKind::kText}, 0);
  measures.buttonTextWidths[0] = 120;
  const FormLayout layout = LayOutForm(measures, 0);
  EXPECT_EQ(135, layout.buttons[0].width);
  EXPECT_EQ(75, layout.buttons[1].width);
}

TEST(FormLayout, CentredOverTheFrameAndKeptOnTheScreen) {
  const FormRect work = {0, 0, 800, 570};
  const struct {
    FormRect over;
    int32_t width, height;
    int32_t x, y;
  } cases[] = {
      {{100, 50, 700, 450}, 200, 100, 300, 200},
      {{0, 0, 800, 600}, 300, 500, 250, 50},
      // A frame partly off the screen: the dialog stays on it.
      {{600, 400, 1400, 1000}, 300, 300, 500, 270},
      {{-900, -500, -100, 100}, 300, 300, 0, 0},
      // Larger than the work area: its top-left corner shows.
      {{0, 0, 800, 600}, 900, 700, 0, 0},
  };
  for (const auto& c : cases) {
    const FormBox box = CentredOver(c.over, work, c.width, c.height);
    EXPECT_EQ(c.x, box.x) << c.over.left << "," << c.over.top;
    EXPECT_EQ(c.y, box.y) << c.over.left << "," << c.over.top;
    EXPECT_EQ(c.width, box.width);
    EXPECT_EQ(c.height, box.height);
  }
}

}  // namespace
