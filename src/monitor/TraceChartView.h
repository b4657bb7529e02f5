#pragma once

#include <QChartView>
#include <QPoint>
#include <optional>

class QRubberBand;
class QValueAxis;

// The chart's view with its own mouse and keys:
// - left drag: a rubber band zooms into the rectangle drawn;
// - right or middle drag, or the arrow keys: pan (keys move a tenth of the range shown);
// - left click: puts cursor A there; Shift + left click: cursor B.
// The view asks the window for new axis ranges (RangeRequested), since the window recomputes what
// each series holds for them; it draws the two cursors where the window puts them.
class TraceChartView final : public QChartView {
  Q_OBJECT

 public:
  enum class Cursor { A, B };

  TraceChartView(QChart* chart, QValueAxis* axisX, QValueAxis* axisY, QWidget* parent);

  // X of a cursor in seconds; nothing hides it.
  void SetCursor(Cursor cursor, std::optional<double> x);
  // The value of X under a point of the view (viewport coordinates).
  double XAt(QPoint position) const;

 signals:
  void RangeRequested(double left, double right, double bottom, double top);
  void CursorPlaced(TraceChartView::Cursor cursor, double x);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  enum class Drag { None, Zoom, Pan };
  QRectF PlotArea() const;  // in viewport coordinates
  double YAt(QPoint position) const;
  void Pan(double dx, double dy);  // fractions of the ranges shown

  QValueAxis* axisX_;
  QValueAxis* axisY_;
  QRubberBand* band_;
  Drag drag_ = Drag::None;
  QPoint origin_;
  QPoint last_;
  std::optional<double> cursorA_;
  std::optional<double> cursorB_;
};
