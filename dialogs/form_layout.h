// Where Movara-Form puts each of its windows: a message on top, the fields
// below it in two columns (labels at the left, sized to the longest, the
// fields at the right), a line for the note about a required field, and
// the buttons at the bottom right, the first rightmost. Sizes come from the
// dialog font's base units, as a template's dialog units do, and from the
// widths of the texts measured in that font; the whole fits the screen's
// work area, shrinking what can scroll when room is short. The dialog
// procedure only places its windows with the result. Needs no Windows
// header.
#pragma once

#include <cstdint>

#include "dialogs/form_fields.h"

// What the layout is made from, in pixels.
struct FormMeasures {
  // The dialog font's base units: the pixels of 4 horizontal and of 8
  // vertical dialog units (MapDialogRect), the second also the height of
  // one line of text.
  int32_t baseX = 6;
  int32_t baseY = 13;
  // The screen's work area, and what the dialog's frame and caption add
  // to its client area.
  int32_t workWidth = 800;
  int32_t workHeight = 570;
  int32_t frameWidth = 6;
  int32_t frameHeight = 25;
  // A check box's box and a drop-down list's button.
  int32_t checkWidth = 13;
  int32_t arrowWidth = 17;

  int32_t fieldCount = 0;
  struct Row {
    FormKind kind = FormKind::kText;
    int32_t labelWidth = 0;    // the label's text; a CHECK shows its label in the field column
    int32_t contentWidth = 0;  // a CHECK's label, a CHOICE's widest option
    int32_t options = 0;       // a CHOICE's options
  } rows[kMostFormFields];
  bool anyRequired = false;
  int32_t buttonCount = 1;
  int32_t buttonTextWidths[kMostFormButtons] = {};  // the first with its countdown at its widest
  // The message's widest line; 0 for no message.
  int32_t messageWidth = 0;
};

struct FormBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct FormLayout {
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  FormBox message;               // empty without a message
  bool messageScrolls = false;   // cut to the room there is: it scrolls
  FormBox labels[kMostFormFields];  // empty for a CHECK
  FormBox fields[kMostFormFields];
  // A CHOICE's control height with its list dropped down.
  int32_t dropHeights[kMostFormFields] = {};
  // A NOTE tall enough for a scroll bar beside its lines.
  bool noteScrolls[kMostFormFields] = {};
  FormBox note;  // empty in a form without a required field
  FormBox buttons[kMostFormButtons];
};

// The width the message wraps at: what it must be measured at.
int32_t FormMessageWidth(const FormMeasures& measures);

// The layout, with the message `messageLines` lines long at
// FormMessageWidth.
FormLayout LayOutForm(const FormMeasures& measures, int32_t messageLines);

struct FormRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Where a window of `width` by `height` goes: centred over `over` (the
// host's frame), moved inside `work`, its top-left corner first when it is
// larger. Returns the top-left corner as a box of that size.
FormBox CentredOver(const FormRect& over, const FormRect& work, int32_t width, int32_t height);
