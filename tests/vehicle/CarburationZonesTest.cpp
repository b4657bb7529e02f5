// The manual carburation tab's rules without the window: the scale laid along the zone edits,
// the zone and ball height of the live operating point, the unchanged-tick rule the map cursors
// share, and the arrows that move all zones.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/DataStoreFixture.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/pages/CarburationRules.h"
#include "vehicle/pages/ZoneCursor.h"

namespace {

using namespace vehicle;

TEST(ZoneScale, ThreeRowsPerZoneCentredOnTheFirstZoneEdit) {
  const ZoneScale design = ZoneScaleAlong(60, 24, 108);
  EXPECT_EQ(design.step, 16);
  EXPECT_EQ(design.height, 12 * 16 + 3);
  EXPECT_EQ(design.top, 72 - 24);
  // Scaled by 1.6: edits 38 high, 77 apart; an odd step truncates its one and a half.
  const ZoneScale scaled = ZoneScaleAlong(96, 38, 173);
  EXPECT_EQ(scaled.step, 25);
  EXPECT_EQ(scaled.height, 303);
  EXPECT_EQ(scaled.top, 96 + 19 - 37);
}

TEST(CursorTick, TheZoneCursorSharesTheSpeedOtherTabsRemembered) {
  int speed = -1;
  int unchanged = 0;
  double load = -1;
  std::vector<int> due;
  for (int tick = 0; tick < 103; ++tick) {
    if (CursorDue({speed, unchanged, load}, 1500, 3.2)) due.push_back(tick);
  }
  EXPECT_EQ(due, (std::vector<int>{0, 51, 102}));

  // Another map's cursor remembered another speed: the point is placed at once, even though
  // this cursor's own load did not change.
  speed = 2500;
  EXPECT_TRUE(CursorDue({speed, unchanged, load}, 1500, 3.2));
  EXPECT_FALSE(CursorDue({speed, unchanged, load}, 1500, 3.2));
  EXPECT_TRUE(CursorDue({speed, unchanged, load}, 1500, 3.3)) << "the load moved";
}

// A k-map of given axes; the cells play no part in the cursor.
class AxesOnly final : public MapGridSource {
 public:
  AxesOnly(std::vector<double> rows, std::vector<double> columns)
      : rows_(std::move(rows)), columns_(std::move(columns)) {}
  int Rows() const override { return static_cast<int>(rows_.size()); }
  int Columns() const override { return static_cast<int>(columns_.size()); }
  double RowAxis(int row) const override { return rows_[static_cast<std::size_t>(row)]; }
  double ColumnAxis(int column) const override {
    return columns_[static_cast<std::size_t>(column)];
  }
  double Cell(int, int) const override { return 0; }
  void SetCell(int, int, double) override {}
  CellLimits Limits() const override { return {0, 255, true}; }
  double AbsoluteValue(double entered) const override { return entered; }

 private:
  std::vector<double> rows_;
  std::vector<double> columns_;
};

std::vector<double> Speeds() {
  std::vector<double> speeds;
  for (int c = 0; c < 12; ++c) speeds.push_back(1000 + 500 * c);
  return speeds;
}

ZoneCursor CursorOver(const MapGridSource& kmap) {
  return ZoneCursor(kmap, datastore::KMapCellZone);
}

// Row boundaries 0, 1.5, 2.5, 3.5, 4.5, 5.5, 6, 7, 8.5, 9.5, 10.5, 11.5, 14; a step of 16.
// Twelve rows with two equal neighbouring axis values (6, 6); columns 1000, 1500, ...
TEST(ZoneCursor, ZoneAndBallFollowTheOperatingPoint) {
  const AxesOnly kmap({1, 2, 3, 4, 5, 6, 6, 8, 9, 10, 11, 12}, Speeds());
  const ZoneCursor cursor = CursorOver(kmap);
  const ZoneScale scale{16, 0, 195};
  struct Case {
    double rpm;
    double ms;
    int zoneRow;
    int zoneColumn;
    int ballY;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},           // lower boundary of the first row: the scale's top
      {900, 1, 0, 0, 8},         // on the row's axis value: the middle of its step
      {1249, 1.25, 0, 0, 12},    // half-way to the upper boundary; still the idle column
      {1250, 2.5, 0, 1, 32},     // a boundary opens the next row (and column)
      {3000, 5.75, 1, 1, 84},    // below an axis value that equals the next row's
      {3000, 6, 2, 1, 104},      // axis value on its lower boundary: the middle, no division
      {3000, 6.5, 2, 1, 108},    // upper half of that row
      {6500, 11.5, 3, 1, 176},   // last row from its lower boundary
      {6500, 14, 3, 1, 192},     // on the last boundary: the end of the last step
      {9000, 14.01, 3, 1, 195},  // beyond it: the scale's foot
  };
  for (const Case& c : cases) {
    const std::optional<ZoneMarker> marker = cursor.Place({c.rpm, c.ms, true}, scale);
    ASSERT_TRUE(marker.has_value()) << c.ms;
    EXPECT_EQ(marker->zone.row, c.zoneRow) << c.rpm << " rpm " << c.ms << " ms";
    EXPECT_EQ(marker->zone.column, c.zoneColumn) << c.rpm << " rpm " << c.ms << " ms";
    EXPECT_EQ(marker->ballY, c.ballY) << c.ms << " ms";
    EXPECT_EQ(marker->colour, BarColour::Blue);
  }
  EXPECT_EQ(cursor.Place({1000, 1, false}, scale)->colour, BarColour::Red);
}

TEST(ZoneCursor, BallStaysOnTheScaleOfAMapLongerThanIt) {
  const AxesOnly kmap({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, Speeds());
  const std::optional<ZoneMarker> marker = CursorOver(kmap).Place({1000, 13.9, true}, {16, 0, 195});
  ASSERT_TRUE(marker.has_value());
  EXPECT_EQ(marker->zone.row, 3);
  EXPECT_EQ(marker->ballY, 195);
}

TEST(ZoneCursor, NothingOnAnEmptyMap) {
  const AxesOnly kmap({}, {});
  EXPECT_FALSE(CursorOver(kmap).Place({1000, 2, true}, {16, 0, 195}).has_value());
}

using CarburationZonesOnStore = DataStoreFixture;

// Zones at the edges of the arrows' rule; the k-map cell of each zone moves with it.
TEST_F(CarburationZonesOnStore, ArrowsMoveEveryZoneThatIsNotAtItsEnd) {
  data().SetKMapDimensions(12, 12);
  StoreMapSource zones(data(), kCarburationZones);
  ASSERT_EQ(zones.Rows(), 4);
  ASSERT_EQ(zones.Columns(), 2);
  const int start[4][2] = {{49, 50}, {-49, -50}, {0, 51}, {-51, 7}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) data().SetZoneCorr(r, c, start[r][c]);
  }
  for (int r = 0; r < 13; ++r) {
    for (int c = 0; c < 12; ++c) data().SetKMapCell(r, c, 100);
  }
  ShiftAllZones(zones, true);
  const int up[4][2] = {{54, 50}, {-44, -45}, {5, 51}, {-46, 12}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(data().GetZoneCorr(r, c), up[r][c]) << r << "," << c;
      // Map row 3 r, column 0 (idle) or 5 (off-idle) lies in zone (r, c).
      EXPECT_EQ(data().GetKMapCell(3 * r, c * 5), 100 + up[r][c] - start[r][c]) << r << "," << c;
    }
  }
  ShiftAllZones(zones, false);
  const int down[4][2] = {{49, 45}, {-49, -50}, {0, 46}, {-51, 7}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) EXPECT_EQ(data().GetZoneCorr(r, c), down[r][c]) << r << "," << c;
  }
}

}  // namespace
