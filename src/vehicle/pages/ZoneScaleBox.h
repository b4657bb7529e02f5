#pragma once

#include <QWidget>

// The scale beside the carburation zone edits (PaintBoxPallino): a sunken frame and a line
// across at every row step, the lines between load zones (every third) in the shadow colour.
class ZoneScaleBox : public QWidget {
  Q_OBJECT

 public:
  explicit ZoneScaleBox(QWidget* parent = nullptr);
  void SetRowStep(int step);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int step_ = 0;
};
