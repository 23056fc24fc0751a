// Movara-Form's reading of its parameter and its layout, on arbitrary
// bytes: no read or write outside the text, every piece found lies inside
// it and in its place (a label before its value, an option inside its
// value), the counts keep to their limits, and the layout of what was read
// gives no box a negative size, whatever the screen and the font.
#include <cstdint>
#include <cstring>
#include <vector>

#include "dialogs/form_fields.h"
#include "dialogs/form_layout.h"

namespace {

bool Inside(FormPiece piece, size_t size) { return piece.start <= size && piece.length <= size - piece.start; }

void CheckReading(const char* text, size_t size, FormDescription* form) {
  const bool shown = ReadForm(text, size, form);
  if (shown != (form->error == FormError::kNone)) __builtin_trap();
  if (form->fieldCount < 0 || form->fieldCount > kMostFormFields) __builtin_trap();
  if (form->buttonCount < 0 || form->buttonCount > kMostFormButtons) __builtin_trap();
  if (!shown) return;
  if (form->buttonCount < 1 || form->seconds < 0 || form->seconds > kMostFormSeconds) __builtin_trap();
  for (int i = 0; i < form->buttonCount; ++i) {
    if (!Inside(form->buttons[i], size)) __builtin_trap();
  }
  for (int i = 0; i < form->fieldCount; ++i) {
    const FormField& field = form->fields[i];
    if (!Inside(field.label, size) || !Inside(field.value, size) || field.label.length == 0) __builtin_trap();
    if (field.value.length > 0 && field.value.start <= field.label.start) __builtin_trap();
    if (field.kind != FormKind::kChoice) continue;
    if (field.options < 1 || field.chosen < -1 || field.chosen >= field.options) __builtin_trap();
    ChoiceOptions options(text, field.value);
    FormPiece option;
    bool marked = false;
    int32_t count = 0;
    while (options.Next(&option, &marked)) {
      if (option.length == 0 || option.start < field.value.start ||
          option.start + option.length > field.value.start + field.value.length) {
        __builtin_trap();
      }
      ++count;
    }
    if (count != field.options) __builtin_trap();
  }
}

// The bytes as measures: a font, a screen, and the texts' widths, each
// within what Windows could give.
void CheckLayout(const FormDescription& form, const uint8_t* data, size_t size) {
  auto byte = [&](size_t i) -> int32_t { return size > 0 ? data[i % size] : 0; };
  FormMeasures measures;
  measures.baseX = 1 + byte(0) % 24;
  measures.baseY = 1 + byte(1) % 48;
  measures.workWidth = byte(2) * 16;
  measures.workHeight = byte(3) * 16;
  measures.frameWidth = byte(4) % 32;
  measures.frameHeight = byte(5) % 64;
  measures.checkWidth = byte(6) % 40;
  measures.arrowWidth = byte(7) % 40;
  measures.fieldCount = form.fieldCount;
  for (int i = 0; i < form.fieldCount; ++i) {
    measures.rows[i].kind = form.fields[i].kind;
    measures.rows[i].labelWidth = byte(8 + i) * 8;
    measures.rows[i].contentWidth = byte(20 + i) * 8;
    measures.rows[i].options = form.fields[i].options;
    measures.anyRequired = measures.anyRequired || form.fields[i].required;
  }
  measures.buttonCount = form.buttonCount;
  for (int i = 0; i < form.buttonCount; ++i) measures.buttonTextWidths[i] = byte(32 + i) * 8;
  measures.messageWidth = byte(35) * 8;
  const FormLayout layout = LayOutForm(measures, byte(36) * 4);
  const FormBox* boxes[] = {&layout.message, &layout.note, &layout.buttons[0], &layout.buttons[1], &layout.buttons[2]};
  for (const FormBox* box : boxes) {
    if (box->width < 0 || box->height < 0) __builtin_trap();
  }
  for (int i = 0; i < form.fieldCount; ++i) {
    if (layout.fields[i].width < 0 || layout.fields[i].height < 0 || layout.labels[i].width < 0) __builtin_trap();
  }
  if (layout.clientWidth < 0 || layout.clientHeight < 0) __builtin_trap();
  const FormBox place = CentredOver(FormRect{byte(37) - 128, byte(38) - 128, byte(39) * 8, byte(40) * 8},
                                    FormRect{0, 0, measures.workWidth, measures.workHeight}, layout.clientWidth,
                                    layout.clientHeight);
  if (place.width != layout.clientWidth || place.height != layout.clientHeight) __builtin_trap();
}

void CheckCaptions(const char* text, size_t size) {
  char buffer[64];
  const int32_t seconds = size > 0 ? static_cast<int32_t>(static_cast<unsigned char>(text[0]) * 347) : 0;
  const size_t room = size > 1 ? static_cast<unsigned char>(text[1]) % sizeof buffer : 0;
  const size_t length = CountdownCaption(text, size, seconds, buffer, room);
  if (room > 0 && (length >= room || buffer[length] != 0)) __builtin_trap();
  std::vector<char> shown(size + 1);
  if (LabelShown(text, size, shown.data()) > size) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the bytes, so that a read past them is seen.
  std::vector<char> text(data, data + size);
  FormDescription form;
  CheckReading(text.data(), size, &form);
  CheckLayout(form, data, size);
  CheckCaptions(text.data(), size);
  return 0;
}
