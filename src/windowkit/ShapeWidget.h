#pragma once

#include <QColor>
#include <QWidget>

// A filled shape with a thin black outline (rectangle, rounded rectangle or circle), for gauges:
// a column, a bar, a lamp. Changing the colour repaints only when it differs.
class ShapeWidget final : public QWidget {
 public:
  enum class Kind { Rectangle, RoundRect, Circle };

  ShapeWidget(Kind kind, const QColor& colour, QWidget* parent);

  void SetColour(const QColor& colour);
  QColor Colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  QColor colour_;
};
