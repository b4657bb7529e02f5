/*
 * Paints one filled shape with a black outline in a widget. The kind is fixed at construction; the
 * colour can change and triggers a repaint.
 */
#include "windowkit/ShapeWidget.h"

#include <QPainter>

namespace {
constexpr int kRoundRectPercent = 12;  // corner radius, as a share of the shorter side
}

ShapeWidget::ShapeWidget(Kind kind, const QColor& colour, QWidget* parent)
    : QWidget(parent), kind_(kind), colour_(colour) {
  // Only the rectangle covers every pixel. The rounded rectangle and the circle leave their
  // corners unpainted, so the parent must show through.
  setAttribute(Qt::WA_OpaquePaintEvent, kind_ == Kind::Rectangle);
}

void ShapeWidget::SetColour(const QColor& colour) {
  // An equal colour returns here, so gauges can set the colour on every tick without repainting.
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(colour_);
  // The box shrinks by one pixel on the right and bottom, so the outline stays inside the widget.
  const QRect box = rect().adjusted(0, 0, -1, -1);
  switch (kind_) {
    case Kind::Rectangle:
      painter.drawRect(box);
      break;
    case Kind::RoundRect: {
      painter.setRenderHint(QPainter::Antialiasing);
      // Integer arithmetic: a 50 x 20 widget gets 20 x 12 / 100 = 2.
      const int radius = std::min(width(), height()) * kRoundRectPercent / 100;
      painter.drawRoundedRect(box, radius, radius);
      break;
    }
    case Kind::Circle:
      painter.setRenderHint(QPainter::Antialiasing);
      painter.drawEllipse(box);
      break;
  }
}
