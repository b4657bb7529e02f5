// Where the limit hint of a focused edit goes: at the design's distance, but never over the edit,
// the unit label beside it or another field, and never past the page's right edge.

#include <gtest/gtest.h>

#include "vehicle/entry/LimitHintPlace.h"

namespace {

TEST(LimitHintPlace, FollowsTheEditAndItsUnitOnTheSameRow) {
  const QRect edit(100, 40, 60, 20);  // right edge at 159
  const QSize hint(70, 14);
  const QRect unitBeside(164, 42, 30, 16);  // "rpm" just right of a narrow field
  const QRect unitFar(300, 42, 30, 16);
  const QRect otherRow(164, 80, 30, 16);
  const QRect leftOfEdit(10, 42, 80, 16);    // the field's own caption
  const QRect fieldBeside(166, 40, 60, 20);  // the next level reference in a row of four
  const QRect fieldAfterUnit(230, 40, 60, 20);
  const QRect fieldBelow(100, 70, 200, 20);
  const int inside = 159 + 1 - 8 - 70;  // the edit's right end, clear of its focus frame
  struct Case {
    const char* what;
    int designDistance;
    std::vector<QRect> labels;
    std::vector<QRect> controls;
    int left;
  } const cases[] = {
      {"the design's distance when nothing is in the way", 120, {}, {}, 220},
      {"never over the edit itself", 20, {}, {}, 164},
      {"after the unit that stands where the design puts the hint", 70, {unitBeside}, {}, 198},
      {"a unit further on is left alone", 70, {unitFar}, {}, 170},
      {"labels of another row or left of the edit do not count",
       70,
       {otherRow, leftOfEdit},
       {},
       170},
      {"a field right beside the edit: inside the edit's end, never over the field",
       70,
       {},
       {fieldBeside},
       inside},
      {"a field after the unit it would reach: inside the edit's end",
       70,
       {unitBeside},
       {fieldAfterUnit},
       inside},
      {"a field on another row is left alone", 70, {}, {fieldBelow}, 170},
  };
  for (const Case& c : cases) {
    const QPoint place =
        vehicle::LimitHintPlace(edit, c.designDistance, hint, 800, c.labels, c.controls);
    EXPECT_EQ(place.x(), c.left) << c.what;
    EXPECT_EQ(place.y(), 43) << c.what;  // centred on the edit
    const QRect shown(place, hint);
    for (const QRect& control : c.controls) EXPECT_FALSE(shown.intersects(control)) << c.what;
  }
  // A wide field up to its unit at the page's edge (the set-up at 800 pixels): no room after the
  // unit, so the hint goes inside the field's right end.
  const QRect wide(300, 40, 355, 20);  // right edge at 654
  const QRect rpm(659, 42, 30, 16);
  EXPECT_EQ(vehicle::LimitHintPlace(wide, 70, hint, 700, {rpm}, {}).x(), 654 + 1 - 8 - 70);
}

}  // namespace
