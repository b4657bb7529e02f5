#pragma once

#include <QWidget>

// The rpm dial of the live display: a rounded face in the dial colour, the scale 0 ... 70
// (hundreds of rpm) around it, and the navy needle with its hub. The needle's length is fixed
// when the dial is laid out: 45 % of the dial's height, then 70 % of that.
class LiveDial final : public QWidget {
 public:
  explicit LiveDial(QWidget* parent);

  // Repaints only when the needle moves.
  void SetRpm(int rpm);
  int Rpm() const { return rpm_; }
  // A needle that stands (its value not current) is grey.
  void SetCurrent(bool current);
  bool Current() const { return current_; }
  QPoint Centre() const;
  int NeedleLength() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceScale();

  int rpm_ = 0;
  bool current_ = true;
};
