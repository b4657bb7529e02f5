// The map grid and the cell dialog offscreen with real keys and mouse, on a map held in memory:
// the fixed cells never take the cursor, Shift+arrows and a drag select rectangles, the arrows
// leave the grid at its first and last rows for the neighbouring controls, the cells share the
// space they are given, and the dialog's field takes only what its mode allows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "vehicle/mapgrid/FormModMappa.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSource.h"
#include "vehicle/mapgrid/MapGridView.h"

namespace {

using namespace vehicle;

class MemoryGrid final : public MapGridSource {
 public:
  int Rows() const override { return 4; }
  int Columns() const override { return 5; }
  double RowAxis(int row) const override { return row; }
  double ColumnAxis(int column) const override { return 1000 * (column + 1); }
  double Cell(int row, int column) const override { return 10 * row + column; }
  void SetCell(int, int, double) override {}
  CellLimits Limits() const override { return {}; }
  double AbsoluteValue(double entered) const override { return entered; }
};

class MapGridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(600, 400);
    before_ = new QPushButton(QStringLiteral("before"), window_.get());
    before_->setGeometry(0, 0, 80, 20);
    model_ = std::make_unique<MapGridModel>(
        source_, AxisLayout::FixedHeaders,
        MapGridFormat{QStringLiteral("c"), [](double v) { return WholeText(v); },
                      [](double v) { return WholeText(v); }, [](double v) { return WholeText(v); },
                      QString(), QString(), QString()});
    grid_ = new MapGridView(kKMapLook, window_.get());
    grid_->SetMapModel(model_.get());
    after_ = new QPushButton(QStringLiteral("after"), window_.get());
    after_->setGeometry(0, 380, 80, 20);
    QWidget::setTabOrder(before_, grid_);
    QWidget::setTabOrder(grid_, after_);
    grid_->FitInto(QRect(10, 30, 503, 301));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    grid_->setFocus();
  }

  QPoint CellCentre(int row, int column) const {
    return grid_->visualRect(model_->IndexOf({row, column})).center();
  }
  CellBlock Selected() const {
    const std::optional<CellBlock> block = grid_->SelectedBlock();
    EXPECT_TRUE(block);
    return block.value_or(CellBlock{-1, -1, -1, -1});
  }

  MemoryGrid source_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<MapGridModel> model_;
  QPushButton* before_ = nullptr;
  MapGridView* grid_ = nullptr;
  QPushButton* after_ = nullptr;
};

TEST_F(MapGridViewTest, CellsShareTheAreaAndTheGridIsCentredInIt) {
  // 6 columns in 503 pixels: 83 each, 498 in all, centred; 5 rows in 301: 60 each.
  EXPECT_EQ(grid_->geometry(), QRect(10 + 2, 30 + 0, 498, 300));
  // A cell's rectangle leaves out its grid line.
  EXPECT_EQ(grid_->visualRect(model_->index(0, 5)).right(), 496);
  EXPECT_EQ(grid_->visualRect(model_->index(4, 0)).bottom(), 298);
}

TEST_F(MapGridViewTest, KeysAndMouseSelectRectanglesOfDataCellsOnly) {
  EXPECT_EQ(grid_->CurrentCell(), (MapCell{0, 0})) << "starts on the first data cell";
  QTest::keyClick(grid_, Qt::Key_Left);
  EXPECT_EQ(grid_->CurrentCell(), (MapCell{0, 0})) << "the row axis never takes the cursor";

  QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
  QTest::keyClick(grid_, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(grid_, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(grid_, Qt::Key_Down, Qt::ShiftModifier);
  const CellBlock keys = Selected();
  EXPECT_EQ(keys.top, 1);
  EXPECT_EQ(keys.left, 1);
  EXPECT_EQ(keys.bottom, 2);
  EXPECT_EQ(keys.right, 3);

  // A drag from a data cell up over the axes stops at the first data row and column.
  QTest::mousePress(grid_->viewport(), Qt::LeftButton, {}, CellCentre(2, 2));
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), grid_->viewport()->mapToGlobal(QPointF(2, 2)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid_->viewport(), &move);
  QTest::mouseRelease(grid_->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  const CellBlock drag = Selected();
  EXPECT_EQ(grid_->CurrentCell(), (MapCell{0, 0})) << "the cursor stays on a data cell";
  EXPECT_EQ(drag.top, 0);
  EXPECT_EQ(drag.left, 0);
  EXPECT_EQ(drag.bottom, 2);
  EXPECT_EQ(drag.right, 2);

  // A click on an axis cell selects nothing new; a double click there is a header request.
  QSignalSpy headers(grid_, &MapGridView::HeaderDoubleClicked);
  QSignalSpy edits(grid_, &MapGridView::EditRequested);
  QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(-1, 3));
  EXPECT_EQ(Selected().right, 2);
  ASSERT_EQ(headers.count(), 1);
  EXPECT_EQ(headers[0][0].toInt(), 0);
  EXPECT_EQ(headers[0][1].toInt(), 4);
  EXPECT_EQ(edits.count(), 0);
  QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(3, 4));
  EXPECT_EQ(edits.count(), 1);
  QTest::keyClick(grid_, Qt::Key_Return);
  EXPECT_EQ(edits.count(), 2);
}

TEST_F(MapGridViewTest, UpOnTheFirstRowAndDownOnTheLastLeaveForTheNeighbours) {
  QTest::keyClick(grid_, Qt::Key_Down);
  QTest::keyClick(grid_, Qt::Key_Up);
  EXPECT_TRUE(grid_->hasFocus()) << "inside the map the arrows move the cursor";
  QTest::keyClick(grid_, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_TRUE(grid_->hasFocus()) << "Shift keeps the focus";
  QTest::keyClick(grid_, Qt::Key_Up);
  EXPECT_TRUE(before_->hasFocus());

  grid_->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(grid_, Qt::Key_Down);
  EXPECT_TRUE(grid_->hasFocus());
  QTest::keyClick(grid_, Qt::Key_Down);
  EXPECT_TRUE(after_->hasFocus());
}

// The live marker lies under the value of its cell: the figure the technician tunes at that
// operating point stays readable, in the petrol and the gas colour, and the marker still shows.
TEST_F(MapGridViewTest, TheLiveMarkerLeavesTheValueOfItsCellReadable) {
  const QRect cell = grid_->visualRect(model_->IndexOf({2, 3}));  // "23"
  const QColor text = kKMapLook.text;
  const auto picture = [this] {
    return grid_->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  grid_->SetMarker(std::nullopt);
  const QImage plain = picture();
  for (const BarColour colour : {BarColour::Red, BarColour::Blue}) {
    grid_->SetMarker(MapMarker{3, 2, cell.center().x(), cell.center().y(), colour});
    const QImage marked = picture();
    bool sawText = false;
    bool textKept = true;
    bool markerShows = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const bool textPixel = QColor(plain.pixel(x, y)) == text;
        sawText |= textPixel;
        if (textPixel && QColor(marked.pixel(x, y)) != text) textKept = false;
        if (!textPixel && marked.pixel(x, y) != plain.pixel(x, y)) markerShows = true;
      }
    }
    ASSERT_TRUE(sawText);
    EXPECT_TRUE(textKept) << "the value is drawn over the marker";
    EXPECT_TRUE(markerShows);
  }
}

TEST(FormModMappa, FieldTakesOnlyWhatItsModeAllowsAndHandsBackNumberAndMode) {
  TFormModMappa dialog(nullptr);
  dialog.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  struct Case {
    bool real;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {false, "-1.5a", "-15"},
      {true, "1.5", "1,5"},
      {true, "1,2,3", "1,23"},
      {false, "4-2", "42"},
  };
  for (const Case& c : cases) {
    QString shown;
    QTimer::singleShot(0, &dialog, [&] {
      QTest::keyClicks(dialog.EditData, QString::fromLatin1(c.typed));
      shown = dialog.EditData->text();
      QTest::keyClick(dialog.EditData, Qt::Key_Escape);
    });
    int mode = 2;
    if (c.real) {
      double value = 7;
      EXPECT_EQ(dialog.EditReal(value, mode), QDialog::Rejected);
      EXPECT_DOUBLE_EQ(value, QLocale(QLocale::Italian).toDouble(QString::fromLatin1(c.shown)));
    } else {
      int value = 7;
      EXPECT_EQ(dialog.EditWhole(value, mode), QDialog::Rejected);
      EXPECT_EQ(value, QString::fromLatin1(c.shown).toInt()) << "cancel still hands it back";
    }
    EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(mode, 2);
  }
}

// The number offered leaves the cell as it is in the mode shown, and follows the mode until the
// technician types.
TEST(FormModMappa, ProposedNumberIsNeutralForItsModeUntilSomethingIsTyped) {
  TFormModMappa dialog(nullptr);
  dialog.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  // On its round button: a radio button takes clicks on its button and caption only.
  const auto pick = [](QRadioButton* mode) {
    QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(mode->height() / 2, mode->height() / 2));
  };
  QStringList proposed;
  const auto take = [&] { proposed << dialog.EditData->text(); };
  int value = 118;
  int mode = 1;  // "&Lineare", the k-map's preset
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(dialog.EditData->selectedText(), QStringLiteral("0")) << "typing replaces it";
    take();
    pick(dialog.RadioAssoluto);
    take();
    pick(dialog.RadioPercentuale);
    take();
    dialog.EditData->setFocus();
    dialog.EditData->selectAll();
    QTest::keyClicks(dialog.EditData, QStringLiteral("5"));
    pick(dialog.RadioAssoluto);
    take();
    QTest::keyClick(dialog.EditData, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.EditWhole(value, mode), QDialog::Accepted);
  EXPECT_EQ(proposed, (QStringList{"0", "118", "0", "5"}));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(mode, 0);

  double volts = 2.5;
  mode = 0;
  QTimer::singleShot(0, &dialog, [&] {
    proposed = {};
    take();
    pick(dialog.RadioLineare);
    take();
    QTest::keyClick(dialog.EditData, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.EditReal(volts, mode), QDialog::Accepted);
  EXPECT_EQ(proposed, (QStringList{"2,500", "0,000"}));
  EXPECT_EQ(volts, 0);
}

}  // namespace
