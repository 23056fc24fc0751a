#include <gtest/gtest.h>

#include <climits>

#include "dialogs/popup_placement.h"

namespace {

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

}  // namespace
