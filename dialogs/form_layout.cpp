#include "dialogs/form_layout.h"

namespace {

// The measures of the layout, in dialog units, as a template would give
// them: the margins and gaps of Movara's other dialogs, their buttons'
// size, their entries' height.
constexpr int32_t kMargin = 7;
constexpr int32_t kSectionGap = 7;   // between the message, the fields and the buttons
constexpr int32_t kRowGap = 4;       // between two fields
constexpr int32_t kColumnGap = 5;    // between a label and its field
constexpr int32_t kLabelInset = 2;   // a label's text level with its field's first line
constexpr int32_t kEntryHeight = 12;
constexpr int32_t kChoiceHeight = 13;
constexpr int32_t kCheckHeight = 10;
constexpr int32_t kNoteLines = 3;    // a NOTE's lines, room allowing
constexpr int32_t kEntryEdges = 4;   // an entry's border and inner margin, both edges
constexpr int32_t kMostLabel = 120;  // a longer label ends in "..."
constexpr int32_t kLeastField = 140;
constexpr int32_t kMostMessage = 260;  // a longer line wraps
constexpr int32_t kLeastInner = 173;   // as wide as the info boxes
constexpr int32_t kButtonWidth = 50;
constexpr int32_t kButtonHeight = 14;
constexpr int32_t kButtonGap = 6;
constexpr int32_t kButtonPadding = 10;  // a caption's room inside its button
constexpr int32_t kNoteHeight = 8;
constexpr int32_t kChoiceItems = 8;  // a dropped list's rows before it scrolls

int32_t Larger(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

struct Units {
  int32_t baseX;
  int32_t baseY;
  int32_t X(int32_t units) const { return (units * baseX + 2) / 4; }
  int32_t Y(int32_t units) const { return (units * baseY + 4) / 8; }
};

// The horizontal half of the layout.
struct Columns {
  int32_t clientWidth;
  int32_t inner;        // between the margins
  int32_t labelWidth;   // 0 when no field has a label column
  int32_t fieldLeft;
  int32_t fieldWidth;
  int32_t buttonWidths[kMostFormButtons];
};

Columns MeasureColumns(const FormMeasures& measures, const Units& u) {
  Columns columns = {};
  int32_t longestLabel = 0;
  int32_t field = u.X(kLeastField);
  for (int32_t i = 0; i < measures.fieldCount; ++i) {
    const FormMeasures::Row& row = measures.rows[i];
    if (row.kind == FormKind::kCheck) {
      field = Larger(field, measures.checkWidth + u.X(4) + row.contentWidth);
    } else {
      longestLabel = Larger(longestLabel, row.labelWidth);
      if (row.kind == FormKind::kChoice) field = Larger(field, row.contentWidth + measures.arrowWidth + u.X(6));
    }
  }
  columns.labelWidth = Smaller(longestLabel, u.X(kMostLabel));
  int32_t rows = 0;
  if (measures.fieldCount > 0) rows = (columns.labelWidth > 0 ? columns.labelWidth + u.X(kColumnGap) : 0) + field;
  int32_t buttons = 0;
  for (int32_t i = 0; i < measures.buttonCount; ++i) {
    columns.buttonWidths[i] = Larger(u.X(kButtonWidth), measures.buttonTextWidths[i] + u.X(kButtonPadding));
    buttons += columns.buttonWidths[i] + (i > 0 ? u.X(kButtonGap) : 0);
  }
  const int32_t message = Smaller(measures.messageWidth + u.X(kEntryEdges), u.X(kMostMessage));
  const int32_t inner = Larger(Larger(rows, buttons), Larger(message, u.X(kLeastInner)));
  // Narrowed to the screen, but never past its buttons: on a screen too
  // narrow for them it is wider than the screen, its left side showing.
  columns.clientWidth = Larger(Smaller(inner + 2 * u.X(kMargin), measures.workWidth - measures.frameWidth),
                               buttons + 2 * u.X(kMargin));
  columns.inner = Larger(columns.clientWidth - 2 * u.X(kMargin), 0);
  columns.fieldLeft = u.X(kMargin) + (columns.labelWidth > 0 ? columns.labelWidth + u.X(kColumnGap) : 0);
  columns.fieldWidth = Larger(columns.clientWidth - u.X(kMargin) - columns.fieldLeft, 0);
  return columns;
}

int32_t RowHeight(FormKind kind, const Units& u) {
  switch (kind) {
    case FormKind::kCheck: return u.Y(kCheckHeight);
    case FormKind::kChoice: return u.Y(kChoiceHeight);
    case FormKind::kNote:
    case FormKind::kText:
    case FormKind::kSecret: break;
  }
  return u.Y(kEntryHeight);
}

}  // namespace

int32_t FormMessageWidth(const FormMeasures& measures) {
  return MeasureColumns(measures, Units{measures.baseX, measures.baseY}).inner;
}

FormLayout LayOutForm(const FormMeasures& measures, int32_t messageLines) {
  const Units u = {measures.baseX, measures.baseY};
  const Columns columns = MeasureColumns(measures, u);
  const int32_t line = measures.baseY;
  const int32_t fields = measures.fieldCount;

  // The height with every NOTE at its least and no message: what must fit.
  int32_t rowHeights[kMostFormFields] = {};
  int32_t notes = 0;
  int32_t noteRoomWanted = 0;
  int32_t least = u.Y(kMargin) + u.Y(kButtonHeight) + u.Y(kMargin);
  for (int32_t i = 0; i < fields; ++i) {
    rowHeights[i] = RowHeight(measures.rows[i].kind, u);
    least += rowHeights[i] + (i > 0 ? u.Y(kRowGap) : 0);
    if (measures.rows[i].kind == FormKind::kNote) {
      ++notes;
      noteRoomWanted += Larger(kNoteLines * line + u.Y(kEntryEdges) - rowHeights[i], 0);
    }
  }
  if (fields > 0) least += u.Y(kSectionGap);
  if (measures.anyRequired) least += u.Y(kNoteHeight) + u.Y(kRowGap);
  const bool message = measures.messageWidth > 0 && messageLines > 0;
  if (message) least += u.Y(kSectionGap);

  // The room left goes to the message and the NOTEs: all they want where
  // it is there; else the message keeps two lines, the NOTEs grow into the
  // rest, and the message takes what they leave, in whole lines.
  const int32_t room = measures.workHeight - measures.frameHeight - least;
  const int32_t messageWanted = message ? messageLines * line : 0;
  int32_t noteRoom = noteRoomWanted;
  int32_t messageHeight = messageWanted;
  if (messageWanted + noteRoomWanted > room) {
    const int32_t messageKept = Smaller(messageWanted, 2 * line);
    noteRoom = Larger(Smaller(room - messageKept, noteRoomWanted), 0);
    messageHeight = Smaller(messageWanted, Larger(room - noteRoom, 0) / line * line);
    if (message && messageHeight < line) messageHeight = line;
  }

  FormLayout layout;
  layout.clientWidth = columns.clientWidth;
  int32_t y = u.Y(kMargin);
  if (message) {
    layout.message = {u.X(kMargin), y, columns.inner, messageHeight};
    layout.messageScrolls = messageHeight < messageWanted;
    y += messageHeight + u.Y(kSectionGap);
  }
  int32_t noteIndex = 0;
  for (int32_t i = 0; i < fields; ++i) {
    const FormMeasures::Row& row = measures.rows[i];
    int32_t height = rowHeights[i];
    if (row.kind == FormKind::kNote) {
      // Shared out evenly; the first NOTEs take what does not divide.
      height += noteRoom / notes + (noteIndex < noteRoom % notes ? 1 : 0);
      layout.noteScrolls[i] = height >= 2 * line + u.Y(kEntryEdges);
      ++noteIndex;
    }
    // A CHECK shows its label beside its box, in the field column.
    if (row.kind != FormKind::kCheck) layout.labels[i] = {u.X(kMargin), y + u.Y(kLabelInset), columns.labelWidth, line};
    layout.fields[i] = {columns.fieldLeft, y, columns.fieldWidth, height};
    if (row.kind == FormKind::kChoice) {
      layout.dropHeights[i] = height + Smaller(row.options, kChoiceItems) * (line + 2) + 2;
    }
    y += height + (i + 1 < fields ? u.Y(kRowGap) : u.Y(kSectionGap));
  }
  if (measures.anyRequired) {
    layout.note = {u.X(kMargin), y, columns.inner, u.Y(kNoteHeight)};
    y += u.Y(kNoteHeight) + u.Y(kRowGap);
  }
  // The first button rightmost, the others to its left in order.
  int32_t right = columns.clientWidth - u.X(kMargin);
  for (int32_t i = 0; i < measures.buttonCount; ++i) {
    const int32_t width = columns.buttonWidths[i];
    layout.buttons[i] = {right - width, y, width, u.Y(kButtonHeight)};
    right -= width + u.X(kButtonGap);
  }
  layout.clientHeight = y + u.Y(kButtonHeight) + u.Y(kMargin);
  return layout;
}

FormBox CentredOver(const FormRect& over, const FormRect& work, int32_t width, int32_t height) {
  int32_t x = over.left + (over.right - over.left - width) / 2;
  int32_t y = over.top + (over.bottom - over.top - height) / 2;
  x = Larger(Smaller(x, work.right - width), work.left);
  y = Larger(Smaller(y, work.bottom - height), work.top);
  return FormBox{x, y, width, height};
}
