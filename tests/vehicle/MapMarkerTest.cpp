// The live operating point on a map grid: cell boundaries from the axes, the cell a value falls
// in, and its pixel place inside the cell, equal axis values included.

#include <gtest/gtest.h>

#include <vector>

#include "support/DataStoreFixture.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapMarker.h"

namespace {

using namespace vehicle;

TEST(MapMarker, BoundariesAreMidpointsWithTheLastCellReachingBeyond) {
  const std::vector<double> speeds{1000, 2001, 3000};
  EXPECT_EQ(CellBoundaries(speeds, {1000, true}), (std::vector<double>{0, 1500, 2500, 3500}));
  const std::vector<double> times{2, 3.5, 5};
  EXPECT_EQ(CellBoundaries(times, {2.5, false}), (std::vector<double>{0, 2.75, 4.25, 6.75}));
  EXPECT_TRUE(CellBoundaries({}, {1000, true}).empty());
}

// Axis 1000, 2000, 2000, 4000: boundaries 0, 1500, 2000, 3000, 4000; cells 40 pixels from 100.
TEST(MapMarker, ValuesFindTheirCellAndPixel) {
  const std::vector<double> axis{1000, 2000, 2000, 4000};
  const std::vector<double> bounds = CellBoundaries(axis, {1000, true});
  ASSERT_EQ(bounds, (std::vector<double>{0, 1500, 2000, 3000, 4000}));
  struct Case {
    double value;
    int cell;
    int pixel;
  };
  const Case cases[] = {
      {0, 0, 100},     // lower boundary: cell start
      {500, 0, 110},   // half-way to the axis value
      {1000, 0, 120},  // on the axis value: centre
      {1250, 0, 130},  // half-way to the upper boundary
      {1500, 1, 100},  // a boundary opens the next cell
      {1999, 1, 119},  // just below the axis value: truncated
      {2000, 2, 120},  // axis value equal to the lower boundary: centre, no division by zero
      {2500, 2, 130},  // upper half of the cell with the repeated axis value
      {3999, 3, 119}, {4000, 3, 120},  // last boundary: last cell, on its axis value here
      {4500, 3, 140},                  // beyond the last boundary: the cell's end
      {-50, 0, 100},                   // below zero stays in the cell
  };
  for (const Case& c : cases) {
    const int cell = CellOf(bounds, c.value);
    EXPECT_EQ(cell, c.cell) << c.value;
    EXPECT_EQ(PixelInCell(axis, bounds, cell, c.value, 100, 40), c.pixel) << c.value;
  }
}

// Axis references out of order (as a unit may hold them before they are corrected): the marker
// stays within its cell and nothing divides by zero.
TEST(MapMarker, AxisOutOfOrderKeepsTheMarkerInItsCell) {
  const std::vector<double> axis{3000, 1000, 1000};
  const std::vector<double> bounds = CellBoundaries(axis, {1000, true});
  ASSERT_EQ(bounds, (std::vector<double>{0, 2000, 1000, 2000}));
  EXPECT_EQ(PixelInCell(axis, bounds, 1, 2500, 0, 40), 40) << "above an axis value on its boundary";
  EXPECT_EQ(PixelInCell(axis, bounds, 2, 1000, 0, 40), 20);
  EXPECT_EQ(PixelInCell(axis, bounds, 2, 900, 0, 40), 20) << "no lower half: the centre";
  EXPECT_EQ(PixelInCell(axis, bounds, 0, -100, 0, 40), 0) << "below the lower boundary";
}

using MapCursorOnStore = DataStoreFixture;

TEST_F(MapCursorOnStore, MarkerOnTheKMapBeyondBothLastBoundariesSitsOnTheLastCellsCorner) {
  StoreMapSource kmap(data(), kKMap);
  for (int c = 0; c < kmap.Columns(); ++c) data().SetKMapColAxis(c, 1000 + 500 * c);
  for (int r = 0; r < kmap.Rows(); ++r) data().SetKMapRowAxis(r, 2 + r);
  const MapCursor cursor(kmap, kKMapCursor);
  const int lastColumn = kmap.Columns() - 1;
  const int lastRow = kmap.Rows() - 1;
  const auto rect = [](int column, int row) { return PixelRect{column * 50, row * 24, 50, 24}; };

  const std::optional<MapMarker> beyond =
      cursor.Place({cursor.ColumnBounds().back() + 1, cursor.RowBounds().back() + 1, true}, rect);
  ASSERT_TRUE(beyond.has_value());
  EXPECT_EQ(beyond->column, lastColumn);
  EXPECT_EQ(beyond->row, lastRow);
  EXPECT_EQ(beyond->x, lastColumn * 50 + 50);
  EXPECT_EQ(beyond->y, lastRow * 24 + 24);
  EXPECT_EQ(beyond->colour, BarColour::Blue);

  const std::optional<MapMarker> first =
      cursor.Place({kmap.ColumnAxis(0), kmap.RowAxis(0), false}, rect);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->column, 0);
  EXPECT_EQ(first->row, 0);
  EXPECT_EQ(first->x, 25) << "on the axis value: the centre";
  EXPECT_EQ(first->y, 12);
  EXPECT_EQ(first->colour, BarColour::Red);
}

TEST_F(MapCursorOnStore, NoMarkerOnAnEmptyMap) {
  data().SetKMapDimensions(-1, 0);
  StoreMapSource kmap(data(), kKMap);
  const MapCursor cursor(kmap, kKMapCursor);
  EXPECT_FALSE(cursor.Place({1000, 2, true}, [](int, int) { return PixelRect{}; }).has_value());
}

TEST_F(MapCursorOnStore, CurrentTemperatureColumnIsTheFirstBreakpointAtOrAboveIt) {
  data().SelectTempRidCurve(0);
  const int breakpoints[8] = {20, 30, 40, 50, 60, 70, 80, 90};  // columns 0 ... 7
  for (int c = 0; c < 8; ++c) {
    data().SetTempRidAxis(TemperatureCorrectionSource::ElementOf(c), breakpoints[c]);
  }
  const TemperatureCorrectionSource grid(data(), kReducerTemperature);
  const std::pair<double, int> cases[] = {{-30, 0}, {20, 0}, {20.9, 0}, {21, 1},
                                          {55, 4},  {90, 7}, {90.5, 7}, {91, 8}};
  for (const auto& [celsius, column] : cases) {
    EXPECT_EQ(TemperatureColumn(grid, celsius), column) << celsius;
  }
}

TEST(MapCursorTick, UnchangedPointIsDrawnAgainOnceEveryFiftyOneTicks) {
  int speed = -1;
  int unchanged = 0;
  double load = -1;
  const CursorTickMemory memory{speed, unchanged, load};
  EXPECT_TRUE(CursorDue(memory, 1500, 3.2));
  int due = 0;
  for (int tick = 0; tick < 102; ++tick) due += CursorDue(memory, 1500, 3.2) ? 1 : 0;
  EXPECT_EQ(due, 2);
  EXPECT_TRUE(CursorDue(memory, 1500, 3.3)) << "a new petrol time";
  // Another tab's cursor remembered this speed: the same speed does not move this one.
  EXPECT_FALSE(CursorDue(memory, 1500, 3.3));
  EXPECT_TRUE(CursorDue(memory, 1510, 3.3));
}

}  // namespace
