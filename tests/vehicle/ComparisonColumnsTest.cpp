// The comparison's column widths: contents kept when they fit, the file key and then the label
// giving way so that both values stay readable on a narrow screen.

#include <gtest/gtest.h>

#include "vehicle/comparison/ComparisonColumns.h"

namespace {

using vehicle::ComparisonWidths;

struct FitCase {
  const char* what;
  ComparisonWidths contents;
  int available;
  ComparisonWidths expected;
};

TEST(ComparisonColumns, KeyGivesWayFirstThenTheLabelAndValuesKeepTheirWidth) {
  const FitCase cases[] = {
      {"everything fits", {250, 250, 140, 140}, 800, {250, 250, 140, 140}},
      {"key shrinks just enough", {250, 250, 140, 140}, 740, {250, 210, 140, 140}},
      {"key at a fifth, label shrinks", {250, 250, 140, 140}, 600, {200, 120, 140, 140}},
      {"both at their floors, the rest scrolls", {300, 300, 200, 200}, 400, {100, 80, 200, 200}},
      {"a short key is never widened", {400, 50, 140, 140}, 600, {270, 50, 140, 140}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(vehicle::FitComparisonColumns(c.contents, c.available), c.expected) << c.what;
  }
}

}  // namespace
