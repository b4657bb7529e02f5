// The cell dialog's three modes applied to blocks of map cells through the data store: the
// values each mode gives, limits and truncation per map, and cells outside the block untouched.

#include <gtest/gtest.h>

#include "contracts/ParameterNumbers.h"
#include "support/DataStoreFixture.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapModification.h"

namespace {

using namespace vehicle;
using namespace datastore;

class MapModification : public DataStoreFixture {
 protected:
  void FillKMap(std::int32_t value) {
    for (int r = 0; r <= data().GetKMapLastRow(); ++r) {
      for (int c = 0; c < data().GetKMapColCount(); ++c) PresetCell(kParamKMap, r, c, value);
    }
  }
};

// Each case presets one cell and applies the entered value in one mode. Percentage scales by 1 +
// entered / 100 and truncates, so 200 at -10 gives 180. Linear adds, so 10 + 7 gives 17. Absolute
// replaces, and the table expects 40 for an entered -40. K-map results are held within 0 ... 255,
// so 200 at +50 % gives 255 and 10 at -200 % gives 0.
TEST_F(MapModification, KMapCellValuesPerMode) {
  struct Case {
    int cell;
    double entered;
    CellChange change;
    int expected;
  };
  const Case cases[] = {
      {200, -10, CellChange::Percentage, 180},
      {15, 10, CellChange::Percentage, 16},   // 16.5 truncated
      {15, -10, CellChange::Percentage, 13},  // 13.5 truncated toward zero
      {200, 50, CellChange::Percentage, 255},
      {20, -35, CellChange::Percentage, 13},  // 20 x 0.65 is a hair below 13 in binary
      {10, -200, CellChange::Percentage, 0},
      {10, 300, CellChange::Linear, 255},
      {10, -50, CellChange::Linear, 0},
      {10, 7, CellChange::Linear, 17},
      {10, -40, CellChange::Absolute, 40},
      {10, 400, CellChange::Absolute, 255},
  };
  StoreMapSource kmap(data(), kKMap);
  for (const Case& c : cases) {
    // PresetCell writes the store directly, so each case starts from its own value and not from
    // the previous case's result.
    PresetCell(kParamKMap, 4, 5, c.cell);
    // The block is first row, first column, last row, last column, with both ends inclusive, so
    // {4, 5, 4, 5} is the single cell.
    ChangeCells(kmap, {4, 5, 4, 5}, c.entered, c.change);
    EXPECT_EQ(data().GetKMapCell(4, 5), c.expected)
        << c.cell << " mode " << static_cast<int>(c.change) << " with " << c.entered;
  }
}

TEST_F(MapModification, BlockChangesOnlyItsCellsAndNotTheHiddenLastRow) {
  FillKMap(100);
  StoreMapSource kmap(data(), kKMap);
  const int rows = kmap.Rows();
  const int columns = kmap.Columns();
  // The source shows rows 0 ... rows - 1; the store's last row, numbered rows, is not among them.
  ASSERT_EQ(rows, data().GetKMapLastRow());
  // A block reaching past the shown rows and columns.
  ChangeCells(kmap, {rows - 2, columns - 3, rows + 5, columns + 5}, 20, CellChange::Linear);
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Rows rows - 2 and rows - 1 change; row `rows` must stay 100 although the block covers it,
      // and columns past the last are simply not there.
      const bool inBlock = r >= rows - 2 && r < rows && c >= columns - 3;
      EXPECT_EQ(data().GetKMapCell(r, c), inBlock ? 120 : 100) << r << "," << c;
    }
  }
}

TEST_F(MapModification, EmissionPercentageIsNotTruncatedAndAbsoluteKeepsTheSignOfOffsets) {
  StoreMapSource emission(data(), kEmissionMap);
  // Offset mode is off, so cells are volts held as whole raw steps of 5 / 255, about 0.0196; that
  // is why the tolerances below are 0.02.
  ASSERT_EQ(data().GetEmisOffsetMode(), 0);
  emission.SetCell(0, 0, 1.0);
  emission.SetCell(2, 3, 4.0);
  ChangeCells(emission, {0, 0, 0, 0}, 25, CellChange::Percentage);
  EXPECT_NEAR(emission.Cell(0, 0), 1.25, 0.02);
  ChangeCells(emission, {2, 3, 2, 3}, 50, CellChange::Percentage);
  // 4.0 + 50 % would be 6.0; it is held at the 5 V top.
  EXPECT_NEAR(emission.Cell(2, 3), 5.0, 1e-9) << "volts are kept within 0 ... 5";
  ChangeCells(emission, {1, 1, 1, 1}, -2.5, CellChange::Absolute);
  EXPECT_NEAR(emission.Cell(1, 1), 2.5, 0.02);
  EXPECT_NEAR(data().GetEmisCell(0, 1), 2.5, 0.02) << "row 1 of the source is the first cell row";

  // Setting the bit while keeping the parameter's other bits switches the map to signed whole
  // cells.
  Preset(kParamLambdaType, 0, data().Image().Get(kParamLambdaType) | 0x80);  // offset mode
  ASSERT_NE(data().GetEmisOffsetMode(), 0);
  ChangeCells(emission, {1, 1, 1, 1}, -12, CellChange::Absolute);
  EXPECT_EQ(emission.Cell(1, 1), -12);
  ChangeCells(emission, {1, 1, 1, 1}, -200, CellChange::Linear);
  // -12 - 200 = -212 is held at -127.
  EXPECT_EQ(emission.Cell(1, 1), -127);
}

TEST_F(MapModification, TemperatureCorrectionsAreStoredAsHundredPlusThePercentage) {
  for (const TemperatureTable* table : {&kReducerTemperature, &kGasTemperature}) {
    TemperatureCorrectionSource grid(data(), *table);
    // Row 0, columns 0 ... 8. Column c is element 8 - c, and an entered 10 % is stored as 110.
    ChangeCells(grid, {0, 0, 0, 8}, 10, CellChange::Absolute);
    EXPECT_EQ((data().*table->correction)(8), 110) << "column 0 is element 8";
    EXPECT_EQ((data().*table->correction)(0), 110);
    ChangeCells(grid, {0, 2, 0, 2}, 5, CellChange::Linear);
    // The Linear step adds to the stored 110, giving 115, that is 15 %.
    EXPECT_EQ((data().*table->correction)(6), 115);
    ChangeCells(grid, {0, 3, 0, 3}, 15, CellChange::Percentage);
    // Percentage scales the stored 110, not the shown 10; 10 x 1.15 would have given 111.
    EXPECT_EQ((data().*table->correction)(5), 126) << "110 x 1.15 truncated";
    ChangeCells(grid, {0, 4, 0, 4}, 500, CellChange::Linear);
    // 110 + 500 is held at 200.
    EXPECT_EQ((data().*table->correction)(4), 200);
  }
}

}  // namespace
