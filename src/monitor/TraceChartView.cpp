/*
 * Turns mouse and key input on a chart view into requests for new axis ranges and cursor
 * positions, and draws the two cursors over the plot. A press records where it started and picks a
 * drag kind by button. Each move then either stretches the rubber band or emits one pan step. The
 * release decides between a click, which places a cursor, and a zoom rectangle. Pixels become axis
 * values through the plot area mapped into viewport pixels, against the axes' current minimum and
 * maximum, so every request is relative to what is shown now.
 */
#include "monitor/TraceChartView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>

namespace {

// A press and release closer than this many pixels is a click, not a drag.
constexpr int kClickSlop = 4;
// Arrow keys pan by this fraction of the visible span: with X shown from 0 to 50 s, Right asks for
// 5 to 55 s.
constexpr double kKeyPanFraction = 0.1;

const QColor kCursorAColour(0, 0, 200);
const QColor kCursorBColour(200, 0, 0);

}  // namespace

TraceChartView::TraceChartView(QChart* chart, QValueAxis* axisX, QValueAxis* axisY, QWidget* parent)
    : QChartView(chart, parent),
      axisX_(axisX),
      axisY_(axisY),
      band_(new QRubberBand(QRubberBand::Rectangle, viewport())) {
  // The base view's own rubber band is off; the press, move and release handlers below draw band_
  // and ask for the new range through RangeRequested instead.
  setRubberBand(QChartView::NoRubberBand);
  setFocusPolicy(Qt::StrongFocus);
  setRenderHint(QPainter::Antialiasing, false);
  // The cursor lines are drawn over the whole view; a pan or zoom repaints only what the chart's
  // items cover, which left the part of a line outside them where it was.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

void TraceChartView::SetCursor(Cursor cursor, std::optional<double> x) {
  (cursor == Cursor::A ? cursorA_ : cursorB_) = x;
  scene()->update();
  viewport()->update();
}

QRectF TraceChartView::PlotArea() const {
  // The plot area is in chart coordinates; it is mapped to the scene and then to the viewport, the
  // pixels that mouse positions are measured in.
  const QRectF area = chart()->mapRectToScene(chart()->plotArea());
  return mapFromScene(area).boundingRect();
}

double TraceChartView::XAt(QPoint position) const {
  const QRectF area = PlotArea();
  // An empty plot area gives the axis minimum instead of dividing by zero.
  if (area.width() <= 0) return axisX_->min();
  // Linear map: with the plot from 100 to 500 px and the axis from 0 to 20 s, x = 300 px gives 0 +
  // 200 / 400 × 20 = 10 s.
  return axisX_->min() +
         (position.x() - area.left()) / area.width() * (axisX_->max() - axisX_->min());
}

double TraceChartView::YAt(QPoint position) const {
  const QRectF area = PlotArea();
  if (area.height() <= 0) return axisY_->min();
  // Pixels grow downwards while Y grows upwards, so the offset is taken from the maximum: the top
  // edge gives max, the bottom edge gives min.
  return axisY_->max() -
         (position.y() - area.top()) / area.height() * (axisY_->max() - axisY_->min());
}

void TraceChartView::Pan(double dx, double dy) {
  const double spanX = axisX_->max() - axisX_->min();
  const double spanY = axisY_->max() - axisY_->min();
  // Both ends move by the same amount, so the span shown is kept.
  emit RangeRequested(axisX_->min() + dx * spanX, axisX_->max() + dx * spanX,
                      axisY_->min() + dy * spanY, axisY_->max() + dy * spanY);
}

void TraceChartView::mousePressEvent(QMouseEvent* event) {
  // last_ starts at the press, so the first pan step moves by the distance from the press.
  origin_ = last_ = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    drag_ = Drag::Zoom;
    band_->setGeometry(QRect(origin_, QSize()));
  } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
    drag_ = Drag::Pan;
  }
  event->accept();
}

void TraceChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (drag_ == Drag::Zoom) {
    band_->setGeometry(QRect(origin_, position).normalized());
    // The band stays hidden until the pointer has moved kClickSlop pixels, so a click never
    // flashes it.
    band_->setVisible((position - origin_).manhattanLength() >= kClickSlop);
  } else if (drag_ == Drag::Pan) {
    const QRectF area = PlotArea();
    if (area.width() > 0 && area.height() > 0) {
      // Content follows the pointer, so the range moves the other way: on a 400 px wide plot, a
      // move of 40 px to the right gives dx = -0.1. Y is reversed again because pixels grow
      // downwards.
      Pan((last_.x() - position.x()) / area.width(), (position.y() - last_.y()) / area.height());
    }
    last_ = position;
  }
  event->accept();
}

void TraceChartView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  // drag_ is reset on every release, whatever the drag was.
  const Drag drag = std::exchange(drag_, Drag::None);
  band_->hide();
  event->accept();
  if (drag != Drag::Zoom) return;
  // A press at (10,10) released at (11,12) has a Manhattan distance of 3, which is a click: cursor
  // A is placed, or cursor B with Shift.
  if ((position - origin_).manhattanLength() < kClickSlop) {
    const Cursor which = event->modifiers().testFlag(Qt::ShiftModifier) ? Cursor::B : Cursor::A;
    emit CursorPlaced(which, XAt(position));
    return;
  }
  const QRect rect = QRect(origin_, position).normalized();
  // A band under two pixels in either direction is dropped rather than zooming into a near-empty
  // range.
  if (rect.width() < 2 || rect.height() < 2) return;
  const double left = XAt(rect.topLeft());
  const double right = XAt(rect.bottomRight());
  const double top = YAt(rect.topLeft());
  const double bottom = YAt(rect.bottomRight());
  // normalized() puts the smaller pixel coordinates at top-left, so top-left gives left and top;
  // YAt reverses Y, so the bottom edge gives bottom.
  emit RangeRequested(left, right, bottom, top);
}

void TraceChartView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      Pan(-kKeyPanFraction, 0);
      break;
    case Qt::Key_Right:
      Pan(kKeyPanFraction, 0);
      break;
    case Qt::Key_Up:
      Pan(0, kKeyPanFraction);
      break;
    case Qt::Key_Down:
      Pan(0, -kKeyPanFraction);
      break;
    default:
      // Other keys go to the base view, and this handler does not accept them.
      QChartView::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TraceChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  const QRectF area = chart()->mapRectToScene(chart()->plotArea());
  const double span = axisX_->max() - axisX_->min();
  // With an empty or inverted range, the position formula below has no meaning, so no cursor is
  // drawn.
  if (span <= 0) return;
  const struct {
    const std::optional<double>& x;
    QColor colour;
    const char* name;
  } cursors[] = {{cursorA_, kCursorAColour, "A"}, {cursorB_, kCursorBColour, "B"}};
  // The letters in pixels of the scene, as the chart's own texts: a point size would follow the
  // device, and a printer's or PDF's resolution drew them many times too large.
  QFont letters = font();
  letters.setPixelSize(QFontInfo(font()).pixelSize());
  painter->setFont(letters);
  for (const auto& cursor : cursors) {
    if (!cursor.x) continue;
    // This is XAt in reverse, in scene coordinates. A cursor outside the range shown is skipped,
    // so a line is never drawn past the plot.
    const double x = area.left() + (*cursor.x - axisX_->min()) / span * area.width();
    if (x < area.left() || x > area.right()) continue;
    painter->setPen(QPen(cursor.colour, 1, Qt::DashLine));
    painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    // The letter sits 3 px to the right of the line and 12 px below the plot's top.
    painter->drawText(QPointF(x + 3, area.top() + 12), QString::fromLatin1(cursor.name));
  }
}
