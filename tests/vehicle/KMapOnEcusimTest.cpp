// A block of the k-coefficient map changed through its grid source against ecusim: the unit
// holds the new cells afterwards, read back from it, and every other cell as it was; an undo
// leaves the cells changed since by another way as they are.

#include <gtest/gtest.h>

#include <vector>

#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "link/DataCode.h"
#include "support/EcusimStoreFixture.h"
#include "support/VirtualClock.h"
#include "vehicle/mapgrid/MapEditHistory.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapModification.h"

namespace {

using namespace vehicle;
using namespace datastore;

class KMapOnEcusim : public EcusimStoreFixture {
 protected:
  KMapOnEcusim() : EcusimStoreFixture(clock_) {}

  void SetUp() override {
    StartWithConfiguration({});
    if (HasFatalFailure()) return;
    data_->TimerIO.stop();
  }

  std::vector<std::int32_t> UnitRow(int row, int columns) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(columns), -1);
    const int code = VectorCode(kParamKMap, columns);
    EXPECT_TRUE(link_->ReadElement(code, values.data(), row, columns * 4)) << row;
    return values;
  }

  VirtualClock clock_;
};

TEST_F(KMapOnEcusim, BlockGrownByFivePerCentIsInTheUnitCellByCell) {
  ASSERT_FALSE(HasFatalFailure());
  StoreMapSource kmap(*data_, kKMap);
  const int rows = kmap.Rows();
  const int columns = kmap.Columns();
  ASSERT_GE(rows, 5);
  ASSERT_GE(columns, 6);
  // Distinct cells, so that a value landing in the wrong cell shows.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) data_->SetKMapCell(r, c, 40 + 3 * r + 7 * c);
  }
  std::vector<std::vector<std::int32_t>> before;
  for (int r = 0; r <= rows; ++r) before.push_back(UnitRow(r, columns));

  const CellBlock block{1, 2, 3, 5};  // 3 rows x 4 columns
  ChangeCells(kmap, block, 5, CellChange::Percentage);

  for (int r = 0; r <= rows; ++r) {
    const std::vector<std::int32_t> unit = UnitRow(r, columns);
    for (int c = 0; c < columns; ++c) {
      const std::int32_t old = before[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const bool inBlock =
          r >= block.top && r <= block.bottom && c >= block.left && c <= block.right;
      const std::int32_t expected = inBlock ? old * 105 / 100 : old;
      EXPECT_EQ(unit[static_cast<std::size_t>(c)], expected) << r << "," << c;
      EXPECT_EQ(data_->GetKMapCell(r, c), expected) << "store " << r << "," << c;
    }
  }
}

// The undo of a block whose cells were changed since (the same cells shifted, one written over)
// writes only the cells that still hold what the edit left, names the others, and redo does the
// same the other way.
TEST_F(KMapOnEcusim, UndoAndRedoLeaveCellsChangedSinceAndNameThem) {
  ASSERT_FALSE(HasFatalFailure());
  StoreMapSource kmap(*data_, kKMap);
  const int columns = kmap.Columns();
  for (int c = 0; c < 4; ++c) data_->SetKMapCell(2, c, 100 + c);
  MapEditHistory history;
  history.Record(ChangeCells(kmap, {2, 0, 2, 3}, 10, CellChange::Linear));  // 110 ... 113
  data_->SetKMapCell(2, 1, 150);  // another way, after the edit

  const MapEditHistory::Outcome undo = history.Undo(kmap);
  EXPECT_EQ(undo.skipped, (std::vector<MapCell>{{2, 1}}));
  EXPECT_TRUE(undo.notWritten.empty());
  EXPECT_EQ(UnitRow(2, columns)[0], 100);
  EXPECT_EQ(UnitRow(2, columns)[1], 150) << "the later value stays";
  EXPECT_EQ(UnitRow(2, columns)[3], 103);

  data_->SetKMapCell(2, 3, 90);
  const MapEditHistory::Outcome redo = history.Redo(kmap);
  EXPECT_EQ(redo.skipped, (std::vector<MapCell>{{2, 1}, {2, 3}}));
  const std::vector<std::int32_t> unit = UnitRow(2, columns);
  EXPECT_EQ(std::vector<std::int32_t>(unit.begin(), unit.begin() + 4),
            (std::vector<std::int32_t>{110, 150, 112, 90}));
}

}  // namespace
