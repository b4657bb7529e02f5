/*
 * Paints the zone scale: a sunken frame, then a line at each row step. Lines at zone boundaries
 * use the shadow colour, the rest the highlight colour. SetRowStep stores the step and repaints.
 */
#include "vehicle/pages/ZoneScaleBox.h"

#include <QPainter>

namespace {

constexpr int kScaleRows = 12;
constexpr int kRowsPerZone = 3;

}  // namespace

ZoneScaleBox::ZoneScaleBox(QWidget* parent) : QWidget(parent) {
  // Clicks pass through to the widgets beneath the scale.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZoneScaleBox::SetRowStep(int step) {
  step_ = step;
  update();
}

void ZoneScaleBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor highlight = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.setPen(shadow);
  painter.drawLine(0, 0, right, 0);
  painter.drawLine(0, 0, 0, bottom);
  painter.setPen(highlight);
  painter.drawLine(right, 0, right, bottom);
  // The frame is drawn even before a step is set.
  if (step_ <= 0) return;
  // Eleven lines; at step 10 they stand at y 10 to 110, those at 30, 60 and 90 in shadow.
  for (int row = 1; row < kScaleRows; ++row) {
    painter.setPen(row % kRowsPerZone == 0 ? shadow : highlight);
    painter.drawLine(1, row * step_, right - 1, row * step_);
  }
}
