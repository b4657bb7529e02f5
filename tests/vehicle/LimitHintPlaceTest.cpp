// Where the limit hint of a focused edit goes: at the design's distance, but never over the edit
// or over the unit label beside it, and never past the page's right edge.

#include <gtest/gtest.h>

#include "vehicle/entry/LimitHintPlace.h"

namespace {

TEST(LimitHintPlace, FollowsTheEditAndItsUnitOnTheSameRow) {
  const QRect edit(100, 40, 60, 20);  // right edge at 159
  const QSize hint(70, 14);
  const QRect unitBeside(164, 42, 30, 16);  // "rpm" just right of a narrow field
  const QRect unitFar(300, 42, 30, 16);
  const QRect otherRow(164, 80, 30, 16);
  const QRect leftOfEdit(10, 42, 80, 16);  // the field's own caption
  struct Case {
    const char* what;
    int designDistance;
    std::vector<QRect> labels;
    int parentWidth;
    int left;
  } const cases[] = {
      {"the design's distance when nothing is in the way", 120, {}, 800, 220},
      {"never over the edit itself", 20, {}, 800, 164},
      {"after the unit that stands where the design puts the hint", 70, {unitBeside}, 800, 198},
      {"a unit further on is left alone", 70, {unitFar}, 800, 170},
      {"labels of another row or left of the edit do not count",
       70,
       {otherRow, leftOfEdit},
       800,
       170},
  };
  for (const Case& c : cases) {
    const QPoint place =
        vehicle::LimitHintPlace(edit, c.designDistance, hint, c.parentWidth, c.labels);
    EXPECT_EQ(place.x(), c.left) << c.what;
    EXPECT_EQ(place.y(), 43) << c.what;  // centred on the edit
  }
  // A wide field up to its unit at the page's edge (the set-up at 800 pixels): no room after the
  // unit, so the hint goes inside the field's right end.
  const QRect wide(300, 40, 355, 20);  // right edge at 654
  const QRect rpm(659, 42, 30, 16);
  EXPECT_EQ(vehicle::LimitHintPlace(wide, 70, hint, 700, {rpm}).x(), 654 + 1 - 4 - 70);
}

}  // namespace
