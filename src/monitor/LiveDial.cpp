/*
 * Paints the rpm dial and positions its scale. The constructor creates eight number labels named
 * by `ScaleName`. Each resize moves them to `NeedleEnd` of their rpm at 1.3 times the needle's
 * length, so they sit on the needle's arc beyond its tip. The needle's length depends on the
 * height, so both the paint and the placement recompute it each time.
 */
#include "monitor/LiveDial.h"

#include <QLabel>
#include <QPainter>

#include "monitor/LiveDisplayColours.h"
#include "monitor/LiveDisplayRules.h"

namespace {

constexpr int kScaleMarks = 8;          // 0, 10, ... 70
constexpr int kScaleStepRpm = 1000;     // between two marks
constexpr int kScaleStepLabel = 10;     // what a mark shows per step
constexpr double kNeedleShare = 0.45;   // of the dial's height ...
constexpr double kNeedleShorten = 0.7;  // ... then of that
constexpr double kScaleRadius = 1.3;    // scale numbers beyond the needle's tip
constexpr int kNeedleWidth = 5;
constexpr int kHubRadius = 5;
constexpr int kCornerPercent = 10;

QString ScaleName(int mark) {
  return QStringLiteral("LabelScala%1").arg(mark * kScaleStepLabel);
}

}  // namespace

LiveDial::LiveDial(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ShapeGiri"));
  for (int mark = 0; mark < kScaleMarks; ++mark) {
    auto* label = new QLabel(QString::number(mark * kScaleStepLabel), this);
    label->setObjectName(ScaleName(mark));
    label->setAlignment(Qt::AlignCenter);
  }
}

QPoint LiveDial::Centre() const {
  return {width() / 2, height() / 2};
}

int LiveDial::NeedleLength() const {
  // Truncates twice: a height of 400 gives 180, then 126.
  return static_cast<int>(static_cast<int>(height() * kNeedleShare) * kNeedleShorten);
}

void LiveDial::SetRpm(int rpm) {
  // Compares end points, not rpm values: a change that truncates to the same pixel offsets stores
  // the rpm without repainting.
  if (rpm == rpm_) return;
  const bool moves =
      monitor::NeedleEnd(rpm, NeedleLength()) != monitor::NeedleEnd(rpm_, NeedleLength());
  rpm_ = rpm;
  if (moves) update();
}

void LiveDial::SetCurrent(bool current) {
  if (current == current_) return;
  current_ = current;
  update();
}

void LiveDial::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceScale();
}

void LiveDial::PlaceScale() {
  const int radius = static_cast<int>(NeedleLength() * kScaleRadius);
  for (int mark = 0; mark < kScaleMarks; ++mark) {
    // Found by the object names the constructor gave them, so `ScaleName` must match in both
    // places.
    auto* label = findChild<QLabel*>(ScaleName(mark), Qt::FindDirectChildrenOnly);
    // Sized to the text first, so the centring below uses the label's real size.
    label->adjustSize();
    const monitor::NeedleOffset at = monitor::NeedleEnd(mark * kScaleStepRpm, radius);
    // Centres each label on its mark's point; mark 3 sits where the needle points at 3000 rpm.
    label->move(Centre() + QPoint(at.dx, at.dy) - label->rect().center());
  }
}

void LiveDial::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  painter.setBrush(QColor(live_colour::kIdle));
  // Corner radius is 10% of the shorter side: 200 by 300 gives 20.
  const int corner = std::min(width(), height()) * kCornerPercent / 100;
  // Shrunk by one pixel so the pen's right and bottom edge stay inside the widget.
  painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), corner, corner);

  const QColor needle(current_ ? live_colour::kNeedle : live_colour::kStandingText);
  const monitor::NeedleOffset end = monitor::NeedleEnd(rpm_, NeedleLength());
  painter.setPen(QPen(needle, kNeedleWidth, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(Centre(), Centre() + QPoint(end.dx, end.dy));
  painter.setPen(needle);
  painter.setBrush(needle);
  painter.drawEllipse(Centre(), kHubRadius, kHubRadius);
}
