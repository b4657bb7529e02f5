// The map grids' editing without a window: the grid model's cells, the clipboard text both
// ways, and the undo history when the unit refuses a write.

#include <gtest/gtest.h>

#include <QLocale>

#include "contracts/ParameterNumbers.h"
#include "support/DataStoreFixture.h"
#include "vehicle/mapgrid/CellEntryRules.h"
#include "vehicle/mapgrid/MapClipboard.h"
#include "vehicle/mapgrid/MapEditHistory.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSources.h"

namespace {

using namespace vehicle;

// A small map held in memory: 2 rows x 3 columns, or the nine-column temperature shape.
class MemoryGrid final : public MapGridSource {
 public:
  // Cells are kept row by row in one flat vector, all starting at 0, so cell (row, column) is
  // element row * columns + column; in the 2 x 3 grid, cell (1, 2) is element 5.
  MemoryGrid(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), 0) {}
  int Rows() const override { return rows_; }
  int Columns() const override { return columns_; }
  // Row axis values rise by 1.25 per row: row 0 gives 1.25 and row 1 gives 2.50, which the
  // two-decimal Italian format shows as "1,25" and "2,50".
  double RowAxis(int row) const override { return 1.25 * (row + 1); }
  // Column axis values start at 1005 and step by 1000: column 0 gives 1005 and column 2 gives
  // 3005.
  double ColumnAxis(int column) const override { return 1005 + 1000 * column; }
  double Cell(int row, int column) const override {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  void SetCell(int row, int column, double value) override {
    cells_[static_cast<std::size_t>(row * columns_ + column)] = value;
  }
  // The paste test depends on the upper bound 255: a pasted 300 is stored as 255.
  CellLimits Limits() const override { return {0, 255, true}; }
  // The entered number is returned unchanged, so what is pasted or typed is exactly what the cell
  // stores.
  double AbsoluteValue(double entered) const override { return entered; }

 private:
  int rows_;
  int columns_;
  std::vector<double> cells_;
};

class MapClipboardOnStore : public DataStoreFixture {};

// The expected texts pin down the field order: corner caption, column axis as whole numbers, row
// axis with two decimals and a comma, cells as whole numbers, the text for the cell past the last
// breakpoint, then the column and row units used by CellName.
MapGridFormat TestFormat() {
  return {QStringLiteral("t/rpm"),
          [](double v) { return WholeText(v); },
          [](double v) { return FixedText(v, 2, QLocale(QLocale::Italian)); },
          [](double v) { return WholeText(v); },
          QStringLiteral("Oltre"),
          QStringLiteral("rpm"),
          QStringLiteral("ms")};
}

// FixedHeaders puts one header row and one header column around the map, so a 2 x 3 map becomes a
// 3 x 4 model and map cell (r, c) sits at model (r + 1, c + 1). BreakpointRow adds only a
// breakpoint row on top, so a 1 x 3 map becomes 2 x 3.
TEST(MapGridModel, CellsOfBothLayouts) {
  MemoryGrid grid(2, 3);
  grid.SetCell(0, 0, 7);
  grid.SetCell(1, 2, 42);
  MapGridModel headers(grid, AxisLayout::FixedHeaders, TestFormat());
  MemoryGrid temperatures(1, 3);
  temperatures.SetCell(0, 1, 99);
  MapGridModel breakpoints(temperatures, AxisLayout::BreakpointRow, TestFormat());
  struct Case {
    const MapGridModel& model;
    int row;
    int column;
    GridCellKind kind;
    const char* text;
  };
  const Case cases[] = {
      {headers, 0, 0, GridCellKind::Corner, "t/rpm"},
      {headers, 0, 1, GridCellKind::ColumnHeader, "1005"},
      {headers, 0, 3, GridCellKind::ColumnHeader, "3005"},
      {headers, 1, 0, GridCellKind::RowHeader, "1,25"},
      {headers, 2, 0, GridCellKind::RowHeader, "2,50"},
      {headers, 1, 1, GridCellKind::Data, "7"},  // map cell (0, 0)
      {headers, 2, 3, GridCellKind::Data, "42"},
      {breakpoints, 0, 0, GridCellKind::Breakpoint, "1005"},
      {breakpoints, 0, 2, GridCellKind::BeyondBreakpoint, "Oltre"},
      {breakpoints, 1, 1, GridCellKind::Data, "99"},  // map cell (0, 1)
  };
  EXPECT_EQ(headers.rowCount(), 3);
  EXPECT_EQ(headers.columnCount(), 4);
  EXPECT_EQ(breakpoints.rowCount(), 2);
  EXPECT_EQ(breakpoints.columnCount(), 3);
  for (const Case& c : cases) {
    const QModelIndex index = c.model.index(c.row, c.column);
    EXPECT_EQ(c.model.data(index).toString(), QString::fromUtf8(c.text))
        << c.row << "," << c.column;
    EXPECT_EQ(c.model.KindAt(c.row, c.column), c.kind) << c.row << "," << c.column;
    // Only Data cells map back to a map cell, and IndexOf must return the model index the cell
    // came from.
    const std::optional<MapCell> cell = c.model.MapCellAt(c.row, c.column);
    EXPECT_EQ(cell.has_value(), c.kind == GridCellKind::Data) << c.row << "," << c.column;
    if (cell) {
      EXPECT_EQ(c.model.IndexOf(*cell), index);
    }
  }
}

TEST(MapGridModel, BlocksAreCutToTheMapAndCellsNamedByTheirAxes) {
  MemoryGrid grid(2, 3);
  MapGridModel model(grid, AxisLayout::FixedHeaders, TestFormat());
  // The rectangle is clipped to the map: model rows and columns 0..9 on the 3 x 4 model leave map
  // rows 0..1 and columns 0..2.
  const std::optional<CellBlock> whole = model.MapBlockOf(0, 0, 9, 9);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->top, 0);
  EXPECT_EQ(whole->left, 0);
  EXPECT_EQ(whole->bottom, 1);
  EXPECT_EQ(whole->right, 2);
  EXPECT_FALSE(model.MapBlockOf(0, 0, 0, 0)) << "the corner holds no map cell";
  // Map cell (1, 2) is named by column axis 3005 with "rpm" and row axis 2,50 with "ms".
  EXPECT_EQ(model.CellName({1, 2}), QStringLiteral("3005 rpm / 2,50 ms"));
}

// Each cell holds 10 * row + column, so every copied number shows its own position in the block.
TEST(MapClipboard, CopiedBlockIsTabbedRowsWithoutTrailingSeparators) {
  MemoryGrid grid(2, 3);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) grid.SetCell(r, c, 10 * r + c);
  }
  const MapGridModel model(grid, AxisLayout::FixedHeaders, TestFormat());
  // Fields are joined by tabs and rows by CR LF, with no separator after the last field or the
  // last row.
  EXPECT_EQ(CopyText(model, {0, 0, 1, 2}), QStringLiteral("0\t1\t2\r\n10\t11\t12"));
  EXPECT_EQ(CopyText(model, {1, 1, 1, 1}), QStringLiteral("11"));
}

// Volts with two decimals in the user's separator, corrections as the percentage shown: what is
// copied reads back, pasted, into what the store held.
TEST_F(MapClipboardOnStore, CopiedTextIsWhatTheGridShowsAndPastesBackToTheSameValues) {
  // The nine raw corrections are 100 + 5 * element. The case below expects the copy to read "10 5
  // 0" through ShownValue and the paste to give back the raw 110, 105, 100.
  for (int c = 0; c < 9; ++c) Preset(datastore::kParamReducerCorrection, c, 100 + 5 * c);
  TemperatureCorrectionSource corrections(data(), kReducerTemperature);
  MapGridFormat percentFormat;
  percentFormat.columnAxis = WholeText;
  percentFormat.cell = [&](double v) { return WholeText(corrections.ShownValue(v)); };
  const MapGridModel percent(corrections, AxisLayout::BreakpointRow, percentFormat);
  MemoryGrid volts(1, 3);
  volts.SetCell(0, 0, 2.5);
  // Shown with two decimals this is "0,08", and pasting reads back 0.08, not 0.0784. The round
  // trip keeps what the grid shows.
  volts.SetCell(0, 1, 0.0784);  // raw 4
  volts.SetCell(0, 2, 4.9);
  MapGridFormat decimalsFormat;
  decimalsFormat.columnAxis = WholeText;
  decimalsFormat.rowAxis = WholeText;
  decimalsFormat.cell = [](double v) { return FixedText(v, 2, QLocale(QLocale::Italian)); };
  const MapGridModel decimals(volts, AxisLayout::FixedHeaders, decimalsFormat);
  struct Case {
    MapGridSource& source;
    const MapGridModel& model;
    CellBlock block;
    const char* copied;
    std::vector<double> stored;
  };
  const Case cases[] = {
      {corrections, percent, {0, 6, 0, 8}, "10\t5\t0", {110, 105, 100}},
      {volts, decimals, {0, 0, 0, 2}, "2,50\t0,08\t4,90", {2.5, 0.08, 4.9}},
  };
  for (const Case& c : cases) {
    const QString text = CopyText(c.model, c.block);
    EXPECT_EQ(text, QString::fromLatin1(c.copied));
    // The copied text is parsed and laid out from the block's top-left cell, in the same order it
    // was copied.
    const PastedBlock pasted = ParsePastedBlock(text);
    ASSERT_TRUE(pasted.Readable()) << c.copied;
    std::vector<double> values;
    for (const CellValue& cell : PastedCells(c.source, pasted, c.block.top, c.block.left))
      values.push_back(cell.value);
    EXPECT_EQ(values, c.stored) << c.copied;
  }
}

// badLine and badField count from 1, and 0 means the text was read. Rows and columns are still
// reported when the text is refused, for example 2 x 2 for "1\t2\r\n3".
TEST(MapClipboard, PastedTextIsReadWholeOrRefusedWithItsPlace) {
  struct Case {
    const char* text;
    int rows;
    int columns;
    std::vector<double> values;
    int badLine;
    int badField;
  };
  // A line end at the very end adds no row. An empty line inside the block counts as a row and is
  // refused at its first field. An empty text is 1 x 1 and refused. "1e999" is outside double
  // range and is refused.
  const Case cases[] = {
      {"1\t2\t3\r\n4\t5\t6", 2, 3, {1, 2, 3, 4, 5, 6}, 0, 0},
      {"1\t2\r\n3\t4\r\n", 2, 2, {1, 2, 3, 4}, 0, 0},  // a spreadsheet's last line end
      {"7\n8", 2, 1, {7, 8}, 0, 0},
      {" 12,5\t3.75 ", 1, 2, {12.5, 3.75}, 0, 0},  // comma or point, either way
      {"-4", 1, 1, {-4}, 0, 0},
      {"abc", 1, 1, {}, 1, 1},
      {"", 1, 1, {}, 1, 1},
      {"1\t2\r\n3", 2, 2, {}, 2, 2},         // a line with fewer fields
      {"1\t2\r\n3\t4\t5", 2, 2, {}, 2, 2},   // and one with more
      {"1\t2\r\n\r\n3\t4", 3, 2, {}, 2, 1},  // an empty line inside the block
      {"1\t\t3", 1, 3, {}, 1, 2},
      {"1e999", 1, 1, {}, 1, 1},
  };
  for (const Case& c : cases) {
    const PastedBlock block = ParsePastedBlock(QString::fromUtf8(c.text));
    EXPECT_EQ(block.rows, c.rows) << c.text;
    EXPECT_EQ(block.columns, c.columns) << c.text;
    EXPECT_EQ(block.badLine, c.badLine) << c.text;
    EXPECT_EQ(block.badField, c.badField) << c.text;
    if (c.badLine == 0) {
      EXPECT_EQ(block.values, c.values) << c.text;
    }
  }
}

TEST(MapClipboard, PasteTruncatesToWholeCellsAndSkipsCellsBeyondTheMap) {
  MemoryGrid grid(2, 3);
  const PastedBlock block = ParsePastedBlock(QStringLiteral("7,9\t300\t5\r\n-2\t8\t9"));
  ASSERT_TRUE(block.Readable());
  // The 2 x 3 block is placed at map cell (1, 1) of a 2 x 3 map. Only block row 0, columns 0 and
  // 1, land inside: 7,9 is cut to 7 and 300 is capped at 255.
  const std::vector<CellWrite> writes = WriteCells(grid, PastedCells(grid, block, 1, 1));
  EXPECT_EQ(writes.size(), 2u) << "only row 1, columns 1 and 2 lie in the map";
  EXPECT_EQ(grid.Cell(1, 1), 7);
  EXPECT_EQ(grid.Cell(1, 2), 255);
  EXPECT_EQ(grid.Cell(0, 0), 0);
  // The area is clipped the same way, ending at map row 1 and column 2.
  const CellBlock area = PastedArea(grid, block, 1, 1);
  EXPECT_EQ(area.bottom, 1);
  EXPECT_EQ(area.right, 2);
}

class MapEditHistoryOnStore : public DataStoreFixture {
 protected:
  int Cell(int row, int column) { return data().GetKMapCell(row, column); }
  // The unit takes `writes` more cell writes, then refuses every one.
  void RefuseAfter(int writes) {
    // Only WriteCell calls count. Because of the post-decrement, RefuseAfter(3) lets calls see 3,
    // 2 and 1 and pass. The fourth sees 0 and is refused, and every later call is refused too.
    allowed_ = writes;
    link_.RefuseWhen([this](const ScriptedLink::Call& call) {
      return call.operation == "WriteCell" && allowed_-- <= 0;
    });
  }
  int allowed_ = 0;
};

TEST_F(MapEditHistoryOnStore, UndoAndRedoWriteTheEarlierValuesBack) {
  StoreMapSource kmap(data(), kKMap);
  // Row 2 starts at 100, 101, 102. The Linear +10 makes it 110, 111, 112, then the Absolute 50
  // sets cell (2, 1).
  for (int c = 0; c < 3; ++c) PresetCell(datastore::kParamKMap, 2, c, 100 + c);
  MapEditHistory history;
  history.Record(ChangeCells(kmap, {2, 0, 2, 2}, 10, CellChange::Linear));
  history.Record(ChangeCells(kmap, {2, 1, 2, 1}, 50, CellChange::Absolute));
  EXPECT_EQ(Cell(2, 1), 50);

  // Edits are undone from the latest back: the first undo restores only the 111 that the Absolute
  // 50 replaced.
  EXPECT_TRUE(history.Undo(kmap).notWritten.empty());
  EXPECT_EQ(Cell(2, 1), 111);
  // Undoing the row edit reports the block it rewrote, columns 0..2, so the caller knows which
  // cells changed.
  const MapEditHistory::Outcome first = history.Undo(kmap);
  EXPECT_TRUE(first.notWritten.empty());
  ASSERT_TRUE(first.block);
  EXPECT_EQ(first.block->left, 0);
  EXPECT_EQ(first.block->right, 2);
  EXPECT_EQ(Cell(2, 0), 100);
  EXPECT_EQ(Cell(2, 2), 102);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(link_.UnitValue(datastore::kParamKMap, 2, 2), 102) << "the unit holds it again";

  // Redo applies the +10 again, so cell (2, 2) becomes 112.
  history.Redo(kmap);
  EXPECT_EQ(Cell(2, 2), 112);
  history.Record(ChangeCells(kmap, {0, 0, 0, 0}, 1, CellChange::Linear));
  EXPECT_FALSE(history.CanRedo()) << "a new edit drops what could be redone";
}

TEST_F(MapEditHistoryOnStore, RefusedWritesAreNotRecordedAndStopAnUndoNamingTheRest) {
  StoreMapSource kmap(data(), kKMap);
  for (int c = 0; c < 4; ++c) PresetCell(datastore::kParamKMap, 0, c, 20);
  MapEditHistory history;
  // Cells 0..2 are written and become 25. Cell 3 is refused, and its write reports after as 20,
  // the value it still holds.
  RefuseAfter(3);
  const std::vector<CellWrite> writes = ChangeCells(kmap, {0, 0, 0, 3}, 5, CellChange::Linear);
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_FALSE(writes[2].refused);
  EXPECT_TRUE(writes[3].refused);
  EXPECT_EQ(writes[3].after, 20);
  history.Record(writes);
  link_.AcceptAll();

  // The undo restores cell (0, 0) to 20, is refused at (0, 1) and stops there. Cell (0, 2) is
  // reported as not written without being tried, and (0, 3) is not listed at all.
  RefuseAfter(1);
  const MapEditHistory::Outcome undo = history.Undo(kmap);
  const std::vector<MapCell> rest{{0, 1}, {0, 2}};
  EXPECT_EQ(undo.notWritten, rest);
  EXPECT_EQ(Cell(0, 0), 20);
  EXPECT_EQ(Cell(0, 1), 25);
  EXPECT_TRUE(history.CanUndo()) << "a stopped undo may be tried again";
  link_.AcceptAll();
  // Trying the undo again rewrites the remaining cells. Cell (0, 0), already back at 20, is not
  // reported as skipped.
  const MapEditHistory::Outcome retry = history.Undo(kmap);
  EXPECT_TRUE(retry.notWritten.empty());
  EXPECT_TRUE(retry.skipped.empty()) << "the cell restored by the first try is no stranger";
  EXPECT_EQ(Cell(0, 2), 20);
  EXPECT_EQ(Cell(0, 3), 20) << "the refused cell was never changed";
}

// FilterCellKey takes the text, the selection start and length, the key and whether the entry is
// real. It returns the character to insert, or nothing.
TEST(CellEntryRules, KeysThatReachTheField) {
  const QLocale italian(QLocale::Italian);
  struct Case {
    const char* text;
    int start;
    int length;
    char key;
    bool real;
    char expected;  // 0: discarded
  };
  // A minus is taken only at position 0, and only if no minus is left outside the selection. The
  // decimal comma is taken only in real mode, and a point is turned into the locale's comma. A
  // second comma is refused unless the existing one is selected. Letters, plus and space are
  // always refused.
  const Case cases[] = {
      {"12", 2, 0, '7', false, '7'}, {"12", 0, 0, '-', false, '-'},  {"12", 1, 0, '-', false, 0},
      {"-12", 0, 0, '-', false, 0},  {"-12", 0, 1, '-', false, '-'}, {"-12", 0, 3, '-', true, '-'},
      {"12", 2, 0, ',', false, 0},   {"12", 2, 0, ',', true, ','},   {"12", 2, 0, '.', true, ','},
      {"1,2", 3, 0, ',', true, 0},   {"1,2", 1, 1, '.', true, ','},  {"12", 0, 0, 'a', true, 0},
      {"12", 0, 0, '+', false, 0},   {"12", 0, 0, ' ', true, 0},
  };
  for (const Case& c : cases) {
    const std::optional<QChar> got = FilterCellKey({QString::fromLatin1(c.text), c.start, c.length},
                                                   QLatin1Char(c.key), c.real, italian);
    const std::optional<QChar> expected =
        c.expected == 0 ? std::nullopt : std::optional<QChar>(QLatin1Char(c.expected));
    EXPECT_EQ(got, expected) << c.text << " key " << c.key << (c.real ? " real" : " whole");
  }
  // An empty entry or a lone minus counts as 0, and so does a lone comma as a real.
  EXPECT_EQ(WholeOfEntry(QStringLiteral("-15")), -15);
  EXPECT_EQ(WholeOfEntry(QStringLiteral("")), 0);
  EXPECT_EQ(WholeOfEntry(QStringLiteral("-")), 0);
  EXPECT_DOUBLE_EQ(RealOfEntry(QStringLiteral("1,5"), italian), 1.5);
  EXPECT_DOUBLE_EQ(RealOfEntry(QStringLiteral(","), italian), 0);
  // Real entries are written with three decimals and the locale's comma, with no thousands
  // separator.
  EXPECT_EQ(RealEntryText(1234.5, italian), QStringLiteral("1234,500"));
}

}  // namespace
