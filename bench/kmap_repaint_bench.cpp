// kmap_repaint_bench: the k-coefficient grid at the size it takes on a 1280 x 1024 screen,
// offscreen, with the live marker moving over it: the time from each marker move to its squares
// painted, and of a whole repaint of the grid. Median and worst of 500 moves. Figures, not a
// test: nothing here passes or fails.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "vehicle/mapgrid/MapGridLooks.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSource.h"
#include "vehicle/mapgrid/MapGridView.h"

namespace {

constexpr int kMoves = 500;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr double kScale = kScreenWidth / 800.0;
// The tab's share of the window at that size, and the grid's share of the tab (as the tab lays
// it out): 95 % of the width, rows of 25 design pixels.
constexpr int kTabWidth = 1080;
constexpr int kRows = 13;
constexpr int kColumns = 13;

// A 12 x 12 map with axes like the k-map's.
class BenchMap final : public vehicle::MapGridSource {
 public:
  int Rows() const override { return kRows - 1; }
  int Columns() const override { return kColumns - 1; }
  double RowAxis(int row) const override { return 1.5 + 1.5 * row; }
  double ColumnAxis(int column) const override { return 900 + 500 * column; }
  double Cell(int row, int column) const override { return 80 + row + 2 * column; }
  void SetCell(int, int, double) override {}
  vehicle::CellLimits Limits() const override { return {0, 255, true}; }
  double AbsoluteValue(double entered) const override { return entered; }
};

// Counts the paints of the grid, so the figures are known to include them.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Spread {
  double median;
  double worst;
};

Spread SpreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QWidget tab;
  tab.resize(kTabWidth, kScreenHeight - 200);
  BenchMap map;
  vehicle::MapGridModel model(
      map, vehicle::AxisLayout::FixedHeaders,
      {QStringLiteral("t inj/rpm"), [](double v) { return vehicle::WholeText(v); },
       [](double v) { return vehicle::FixedText(v, 2); },
       [](double v) { return vehicle::WholeText(v); }, QString(), QString(), QString()});
  MapGridView grid(vehicle::kKMapLook, &tab);
  grid.SetScale(kScale);
  grid.SetMapModel(&model);
  const int width = kTabWidth * 95 / 100;
  grid.FitInto(QRect((kTabWidth - width) / 2, 0, width, static_cast<int>(25 * kRows * kScale)));
  tab.show();
  QApplication::processEvents();

  const vehicle::MapCursor cursor(map, vehicle::kKMapCursor);
  PaintCounter counter;
  grid.viewport()->installEventFilter(&counter);
  std::vector<double> moves;
  std::vector<double> whole;
  for (int i = 0; i < kMoves; ++i) {
    // A point sweeping the map, as a revving engine would.
    const double phase = static_cast<double>(i) / kMoves;
    const vehicle::OperatingPoint point{700 + 6000 * phase,
                                        1 + 17 * (0.5 + 0.5 * std::sin(phase * 20)), i % 2 == 0};
    QElapsedTimer timer;
    timer.start();
    grid.SetMarker(cursor.Place(point, grid.CellRectOf()));
    grid.viewport()->repaint();
    whole.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  const int wholePaints = counter.paints;
  for (int i = 0; i < kMoves; ++i) {
    const double phase = static_cast<double>(i) / kMoves;
    const vehicle::OperatingPoint point{700 + 6000 * phase, 1 + 17 * phase, true};
    QElapsedTimer timer;
    timer.start();
    grid.SetMarker(cursor.Place(point, grid.CellRectOf()));
    QApplication::processEvents();
    moves.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  const int movePaints = counter.paints - wholePaints;
  const Spread move = SpreadOf(moves);
  const Spread full = SpreadOf(whole);
  std::printf("kmap_repaint_bench: %d x %d grid of %d x %d pixels (screen %d x %d), %d moves\n",
              kColumns, kRows, grid.width(), grid.height(), kScreenWidth, kScreenHeight, kMoves);
  std::printf("marker moved, its two squares painted: median %.3f ms, worst %.3f ms (%d paints)\n",
              move.median, move.worst, movePaints);
  std::printf("marker moved, whole grid painted:      median %.3f ms, worst %.3f ms (%d paints)\n",
              full.median, full.worst, wholePaints);
  return 0;
}
