#include "tests/wine/templates.h"

#include <gtest/gtest.h>

namespace {

int Pixels(int units, LONG base, int per) { return MulDiv(units, base, per); }

}  // namespace

std::string Hex(DWORD value) {
  char text[16];
  wsprintfA(text, "0x%08lX", value);
  return text;
}

void ExpectTemplate(const DialogTemplate& expected, const DialogSnapshot& dialog) {
  SCOPED_TRACE(std::string(expected.function) + "(" + expected.parameter + ")");
  const DWORD dialogBits = WS_POPUP | WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                           DS_SETFONT | DS_CENTER | DS_ABSALIGN | DS_SYSMODAL;
  EXPECT_EQ(Hex(expected.style), Hex(dialog.style & dialogBits));
  EXPECT_EQ("MS Sans Serif", dialog.fontFace);
  EXPECT_EQ(-MulDiv(8, 96, 72), dialog.fontHeight) << "8 point at 96 dpi";
  const LONG baseX = dialog.baseUnits.right, baseY = dialog.baseUnits.bottom;
  EXPECT_EQ(Pixels(expected.cx, baseX, 4), dialog.client.right);
  EXPECT_EQ(Pixels(expected.cy, baseY, 8), dialog.client.bottom);
  // The check box dialogs add their check list at run time, behind the
  // template's controls.
  std::vector<ControlSnapshot> controls = dialog.controls;
  if (!controls.empty() && controls.back().id == 1 &&
      _stricmp(controls.back().className.c_str(), "SysListView32") == 0) {
    controls.pop_back();
  }
  ASSERT_EQ(expected.controls.size(), controls.size());
  for (size_t i = 0; i < expected.controls.size(); ++i) {
    const TemplateControl& want = expected.controls[i];
    const ControlSnapshot& seen = controls[i];
    SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(want.id));
    EXPECT_EQ(want.id, seen.id);
    EXPECT_EQ(0, _stricmp(want.className, seen.className.c_str())) << seen.className;
    // Two bits the controls take off themselves once created: an edit and
    // a list box draw their own border, a combo box hands the scroll bar to
    // its list.
    DWORD style = want.style;
    if (_stricmp(want.className, "Edit") == 0 || _stricmp(want.className, "ListBox") == 0) style &= ~WS_BORDER;
    const bool dropDown = _stricmp(want.className, "ComboBox") == 0;
    if (dropDown) style &= ~WS_VSCROLL;
    EXPECT_EQ(Hex(style), Hex(seen.style & ~WS_CLIPSIBLINGS));
    EXPECT_EQ(Pixels(want.x, baseX, 4), seen.rect.left);
    EXPECT_EQ(Pixels(want.y, baseY, 8), seen.rect.top);
    EXPECT_EQ(Pixels(want.cx, baseX, 4), seen.rect.right - seen.rect.left);
    // A drop-down list's height counts its list; the closed box is lower.
    if (!dropDown) {
      EXPECT_EQ(Pixels(want.cy, baseY, 8), seen.rect.bottom - seen.rect.top);
    }
  }
}
