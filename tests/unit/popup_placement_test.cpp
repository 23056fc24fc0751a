/*
 * Checks the placement arithmetic for a pop-up laid over a document window. PlacementFromFields
 * turns four text fields into a PopupPlacement, PopupCornerFrom puts the pop-up's corner inside
 * the target's frame and caption, and LayOutPopup sizes the pop-up, its list and its buttons for
 * both kinds. Given and TargetAt build the inputs, and Box and Edges print the results so a
 * mismatch shows every coordinate.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dialogs/popup_placement.h"

namespace {

// The cases show that present is set only when all four fields are non-empty. The number comes
// from a leading sign and digits, is 0 for text with none, and is clamped to INT_MAX or INT_MIN
// past the int range.
TEST(PopupPlacement, GivenOnlyWhenAllFourFieldsHoldText) {
  const struct {
    const char* fields[4];
    bool present;
    int32_t x, y, width, height;
  } cases[] = {
      {{"10", "20", "150", "200"}, true, 10, 20, 150, 200},
      // What a field reads as does not matter, only that it is there.
      {{"0", "abc", " -5", "+7px"}, true, 0, 0, -5, 7},
      {{"10", "20", "150", ""}, false, 10, 20, 150, 0},
      {{"", "20", "150", "200"}, false, 0, 20, 150, 200},
      {{"", "", "", ""}, false, 0, 0, 0, 0},
      {{"99999999999", "-99999999999", "1", "1"}, true, INT_MAX, INT_MIN, 1, 1},
  };
  for (const auto& c : cases) {
    const PopupPlacement placement = PlacementFromFields(c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
    SCOPED_TRACE(std::string(c.fields[0]) + "|" + c.fields[1] + "|" + c.fields[2] + "|" + c.fields[3]);
    EXPECT_EQ(c.present, placement.present);
    EXPECT_EQ(c.x, placement.x);
    EXPECT_EQ(c.y, placement.y);
    EXPECT_EQ(c.width, placement.width);
    EXPECT_EQ(c.height, placement.height);
  }
}

// The expected corner is left + frame + 2 + X across and top + frame + 2 + caption + Y down; for
// example, 100 + 4 + 2 + 10 = 116. Each sum saturates instead of wrapping, as the INT_MAX and
// INT_MIN rows show.
TEST(PopupPlacement, CornerLiesInsideTheFrameAndUnderTheCaption) {
  const struct {
    int32_t left, top, frame, caption, x, y;
    int32_t cornerLeft, cornerTop;
  } cases[] = {
      {100, 50, 4, 19, 10, 20, 100 + 4 + 2 + 10, 50 + 4 + 2 + 19 + 20},
      {0, 0, 0, 0, 0, 0, 2, 2},
      {-300, -200, 4, 19, -10, -20, -300 + 6 - 10, -200 + 6 + 19 - 20},
      // Past the ints' range the corner stops at the end of it.
      {2000, 2000, 4, 19, INT_MAX, INT_MIN, INT_MAX, 2000 + 6 + 19 + INT_MIN},
      {-2000, 0, 4, 19, INT_MIN, INT_MAX, INT_MIN, INT_MAX},
  };
  for (const auto& c : cases) {
    PopupPlacement placement;
    placement.x = c.x;
    placement.y = c.y;
    const PopupCorner corner = PopupCornerFrom(c.left, c.top, c.frame, c.caption, placement);
    EXPECT_EQ(c.cornerLeft, corner.left) << "target left " << c.left << ", X " << c.x;
    EXPECT_EQ(c.cornerTop, corner.top) << "target top " << c.top << ", Y " << c.y;
  }
}

// The pieces' rectangles as SetWindowPos and CreateWindowExA get them.
std::string Box(const PopupBox& box) {
  return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) + "x" +
         std::to_string(box.height);
}

std::string Edges(const PopupEdges& edges) {
  return std::to_string(edges.left) + "," + std::to_string(edges.top) + ".." + std::to_string(edges.right) + "," +
         std::to_string(edges.bottom);
}

PopupPlacement Given(int32_t x, int32_t y, int32_t width, int32_t height) {
  PopupPlacement placement;
  placement.present = true;
  placement.x = x;
  placement.y = y;
  placement.width = width;
  placement.height = height;
  return placement;
}

// Frame 4 and caption 19 give the layout tests their offsets: 4 + 2 across and 4 + 2 + 19 down
// from the target's corner.
PopupTarget TargetAt(int32_t left, int32_t top) {
  PopupTarget target;
  target.found = true;
  target.left = left;
  target.top = top;
  target.frame = 4;
  target.caption = 19;
  return target;
}

TEST(PopupLayout, ListFillsThePopupInsideItsBorder) {
  const PopupLayout layout = LayOutPopup(PopupKind::kList, Given(10, 20, 150, 200), TargetAt(100, 50), 0);
  ASSERT_TRUE(layout.overTarget);
  // 116,95 is the corner for X 10 and Y 20 over a target at 100,50.
  EXPECT_EQ("116,95 150x200", Box(layout.popup));
  // The list sits at the pop-up's client origin, one pixel smaller each way: 149 by 199 for W 150
  // and H 200.
  EXPECT_EQ("0,0 149x199", Box(layout.list));
}

TEST(PopupLayout, CheckListGrowsUnderTwoHalfButtons) {
  const int32_t buttonHeight = 23;
  const PopupLayout layout =
      LayOutPopup(PopupKind::kCheckList, Given(10, 20, 201, 150), TargetAt(100, 50), buttonHeight);
  // Made before it is placed: W wide, H less the buttons high, its top-left
  // border pixel outside the client area.
  EXPECT_EQ("-1,-1..200,126", Edges(layout.listAtStart));
  ASSERT_TRUE(layout.overTarget);
  // The pop-up is H plus the button height, 150 + 23 = 173, while the list keeps W by H.
  EXPECT_EQ("116,95 201x173", Box(layout.popup));
  EXPECT_EQ("0,0 201x150", Box(layout.list));
  // Each button is W / 2 = 100 wide on the list's last row, at y 149 = H - 1. The first starts at
  // W / 2 - 1 = 99, so the two buttons overlap by one pixel.
  EXPECT_EQ("99,149 100x23", Box(layout.first));
  EXPECT_EQ("0,149 100x23", Box(layout.second));
}

TEST(PopupLayout, StaysAsMadeWithoutTargetOrAField) {
  PopupPlacement missingHeight = Given(10, 20, 201, 0);
  missingHeight.present = false;
  const struct {
    const char* name;
    PopupPlacement placement;
    PopupTarget target;
  } cases[] = {
      {"no document window", Given(10, 20, 201, 150), PopupTarget()},
      {"field H empty", missingHeight, TargetAt(100, 50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LayOutPopup(PopupKind::kList, c.placement, c.target, 0).overTarget);
    const PopupLayout check = LayOutPopup(PopupKind::kCheckList, c.placement, c.target, 23);
    // With no found target, or with present false, nothing is laid over the target. Even so,
    // listAtStart still ends at H - 23 - 1, which is -24 for an H of 0.
    EXPECT_FALSE(check.overTarget);
    // The check list is made from W and H all the same, whatever they read as.
    EXPECT_EQ("-1,-1..200," + std::to_string(c.placement.height - 23 - 1), Edges(check.listAtStart));
  }
}

// The layout's sums clamp at the int limits: INT_MAX + 23 stays INT_MAX, INT_MIN - 1 stays
// INT_MIN, and halving a limit gives INT_MAX / 2 - 1 for the first button's x.
TEST(PopupLayout, SumsStopAtTheEndsOfTheRange) {
  const PopupLayout list = LayOutPopup(PopupKind::kList, Given(0, 0, INT_MIN, INT_MIN), TargetAt(0, 0), 0);
  EXPECT_EQ("0,0 " + std::to_string(INT_MIN) + "x" + std::to_string(INT_MIN), Box(list.list));
  const PopupLayout tall = LayOutPopup(PopupKind::kCheckList, Given(0, 0, INT_MAX, INT_MAX), TargetAt(0, 0), 23);
  EXPECT_EQ(INT_MAX, tall.popup.height);
  EXPECT_EQ(INT_MAX / 2 - 1, tall.first.x);
  EXPECT_EQ(INT_MAX - 1, tall.first.y);
  const PopupLayout low = LayOutPopup(PopupKind::kCheckList, Given(0, 0, INT_MIN, INT_MIN), TargetAt(0, 0), 23);
  EXPECT_EQ(INT_MIN, low.listAtStart.right);
  EXPECT_EQ(INT_MIN, low.listAtStart.bottom);
  EXPECT_EQ(INT_MIN, low.first.y);
  EXPECT_EQ(INT_MIN / 2 - 1, low.first.x);
}

}  // namespace
