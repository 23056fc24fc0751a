#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "progress/commands.h"

namespace {

std::string Names(unsigned commands) {
  static const struct {
    unsigned bit;
    const char* name;
  } kNames[] = {{kProgressSetStep, "SETSTEP"}, {kProgressStep, "STEP"}, {kProgressSetPos, "SETPOS"},
                {kProgressSetRange, "SETRANGE"}, {kProgressNew, "NEW"},   {kProgressDel, "DEL"},
                {kProgressText, "TEXT"},         {kProgressStopped, "STOPPED"}};
  std::string names;
  for (const auto& entry : kNames) {
    if (commands & entry.bit) names += names.empty() ? entry.name : std::string(" ") + entry.name;
  }
  return names;
}

TEST(ProgressCommands, KeywordsAnywhereInTheCommand) {
  const struct {
    const char* command;
    const char* keywords;
  } cases[] = {
      {"NEW", "NEW"},
      {"SETSTEP", "SETSTEP"},  // never also a STEP
      {"STEP", "STEP"},
      {"SETPOS", "SETPOS"},
      {"SETRANGE", "SETRANGE"},
      {"DEL", "DEL"},
      {"TEXT", "TEXT"},
      {"NEWTEXT", "NEW TEXT"},
      {"TEXTNEW", "NEW TEXT"},  // carried out in the fixed order, not as written
      {"STEPSETSTEP", "SETSTEP"},
      {"SETPOSTEXT", "SETPOS TEXT"},
      {"DELNEW", "NEW DEL"},
      {"XXNEWXX", "NEW"},
      {"SET STEP", "STEP"},
      {"new", ""},  // upper-casing is the caller's
      {"", ""},
      {"NEU", ""},
      // STOPPED holds no other keyword, and answers after the rest is done.
      {"STOPPED", "STOPPED"},
      {"stopped", ""},
      {"STOP", ""},
      {"STOPPEDNEW", "NEW STOPPED"},
      {"DELSTOPPED", "DEL STOPPED"},
      {"STEPSTOPPED", "STEP STOPPED"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.keywords, Names(ProgressCommands(c.command))) << "command \"" << c.command << "\"";
  }
}

TEST(ProgressCommands, BoundsInEitherOrder) {
  const struct {
    int32_t a, b;
    int32_t lower, upper;
    bool inOrder;
  } cases[] = {
      {0, 200, 0, 200, true},  {200, 0, 0, 200, false}, {5, 5, 5, 5, false},   {0, 0, 0, 0, false},
      {-10, -5, -5, -10, false},  // B not above 0: taken the other way round
      {-10, 5, -10, 5, true},  {7, 3, 3, 7, false},
  };
  for (const auto& c : cases) {
    const ProgressRange range = RangeFromBounds(c.a, c.b);
    EXPECT_EQ(c.lower, range.lower) << c.a << ", " << c.b;
    EXPECT_EQ(c.upper, range.upper) << c.a << ", " << c.b;
    EXPECT_EQ(c.inOrder, BoundsInOrder(c.a, c.b)) << c.a << ", " << c.b;
  }
}

TEST(ProgressCommands, RangeTravelsInSixteenBits) {
  EXPECT_EQ(0x00C80000u, PackRange({0, 200}));
  EXPECT_EQ(0x11700000u, PackRange({0, 70000}));   // 70000 cut to 4464
  EXPECT_EQ(0x0064FFFFu, PackRange({-1, 100}));    // -1 becomes 65535
  EXPECT_EQ(0x00050005u, PackRange({5, 5}));
}

TEST(ProgressCommands, StepCoversTheRangeInCountSteps) {
  const struct {
    ProgressRange range;
    int32_t count;
    bool set;
    int32_t step;
  } cases[] = {
      {{0, 100}, 10, true, 10},
      {{0, 105}, 10, true, 10},  // toward zero
      {{0, 100}, 3, true, 33},
      {{0, 100}, -3, true, -33},
      {{0, 5}, 10, true, 0},
      {{10, 0}, 4, true, -2},    // toward zero for negative spans too
      {{0, 100}, 0, false, 0},   // no division by zero: the step stays
      {{INT_MIN, INT_MAX}, 1, true, INT_MAX},
      {{INT_MAX, INT_MIN}, 1, true, INT_MIN},
      {{INT_MIN, 0}, -1, true, INT_MIN},
  };
  for (const auto& c : cases) {
    int32_t step = 0;
    EXPECT_EQ(c.set, StepOver(c.range, c.count, &step))
        << c.range.lower << ".." << c.range.upper << " in " << c.count;
    EXPECT_EQ(c.step, step) << c.range.lower << ".." << c.range.upper << " in " << c.count;
  }
}

// Pixels as Windows gives them at 96 dpi with the template's font: the bar
// at (11, 60)-(269, 89) of a client area 279 by 101, a button 75 by 23.
TEST(ProgressCommands, StopButtonSitsUnderTheBarFlushRight) {
  const struct {
    ProgressEdges bar;
    int32_t clientBottom, width, height;
    ProgressEdges button;
    int32_t grow;
  } cases[] = {
      {{11, 60, 269, 89}, 101, 75, 23, {194, 101, 269, 124}, 35},  // 12 above it, 12 below
      {{0, 0, 100, 10}, 10, 30, 20, {70, 10, 100, 30}, 20},        // no margin: none below either
      {{5, 5, 40, 20}, 30, 50, 8, {-10, 30, 40, 38}, 18},          // wider than the bar: it reaches left past it
  };
  for (const auto& c : cases) {
    const StopButtonLayout layout = LayOutStopButton(c.bar, c.clientBottom, c.width, c.height);
    const ProgressEdges& seen = layout.button;
    EXPECT_EQ(c.button.left, seen.left) << c.bar.right << " x " << c.clientBottom;
    EXPECT_EQ(c.button.top, seen.top) << c.bar.right << " x " << c.clientBottom;
    EXPECT_EQ(c.button.right, seen.right) << c.bar.right << " x " << c.clientBottom;
    EXPECT_EQ(c.button.bottom, seen.bottom) << c.bar.right << " x " << c.clientBottom;
    EXPECT_EQ(c.grow, layout.grow) << c.bar.right << " x " << c.clientBottom;
  }
}

}  // namespace
