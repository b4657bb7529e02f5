#pragma once

#include <QWidget>

// A horizontal track bar that takes no direct input: it never has the focus and ignores the
// mouse, so only the buttons beside it move it. It paints its groove with the highlighted range
// (the selection) along it, a tick every `tickStep` positions and the thumb.
class TrackBar : public QWidget {
  Q_OBJECT

 public:
  explicit TrackBar(QWidget* parent = nullptr);

  void SetRange(int minimum, int maximum, int tickStep);
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  // Kept within the range.
  void SetPosition(int position);
  int Position() const { return position_; }
  void SetSelection(int start, int end);
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int XOf(int position) const;

  int minimum_ = 0;
  int maximum_ = 10;
  int tickStep_ = 1;
  int position_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
};
