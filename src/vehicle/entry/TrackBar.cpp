/*
 * Paints a slider that only code can move: the setters store integers and call update(), and
 * paintEvent draws the groove, the selection, the ticks and the thumb at pixel positions from XOf.
 * The range keeps maximum >= minimum and a tick step of at least 1, and the position is clamped
 * whenever the range or the position changes.
 */
#include "vehicle/entry/TrackBar.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kThumbWidth = 11;
constexpr int kGrooveHeight = 6;
constexpr int kTickLength = 4;

}  // namespace

TrackBar::TrackBar(QWidget* parent) : QWidget(parent) {
  // No focus and no mouse events, so only SetPosition moves the thumb.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TrackBar::SetRange(int minimum, int maximum, int tickStep) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  tickStep_ = std::max(1, tickStep);
  // Clamps the current position into the new range.
  SetPosition(position_);
}

void TrackBar::SetPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  update();
}

void TrackBar::SetSelection(int start, int end) {
  selStart_ = start;
  selEnd_ = end;
  update();
}

int TrackBar::XOf(int position) const {
  // A span of at least 1 keeps the division defined when minimum equals maximum.
  const int span = std::max(1, maximum_ - minimum_);
  const int usable = width() - kThumbWidth;
  // Half a thumb is kept clear at each end: width 111 and range 0 to 10 give usable 100, so
  // position 5 is at 5 + 50 = 55.
  return kThumbWidth / 2 + (std::clamp(position, minimum_, maximum_) - minimum_) * usable / span;
}

void TrackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const int thumbHeight = height() * 2 / 3;
  const int middle = thumbHeight / 2 + 1;
  const QRect groove(XOf(minimum_) - 2, middle - kGrooveHeight / 2,
                     XOf(maximum_) - XOf(minimum_) + 4, kGrooveHeight);
  painter.fillRect(groove, colours.color(QPalette::Base));
  painter.setPen(colours.color(QPalette::Dark));
  painter.drawLine(groove.topLeft(), groove.topRight());
  painter.drawLine(groove.topLeft(), groove.bottomLeft());
  // A selection whose end comes before its start draws nothing; an empty one still draws a 2-pixel
  // mark.
  if (selEnd_ >= selStart_) {
    const int left = XOf(selStart_);
    const int right = XOf(selEnd_);
    painter.fillRect(QRect(left, groove.top() + 1, std::max(2, right - left), kGrooveHeight - 2),
                     colours.color(QPalette::Highlight));
  }
  painter.setPen(colours.color(QPalette::WindowText));
  // Ticks start at the minimum; the maximum gets one only when it lies on the tick step.
  for (int p = minimum_; p <= maximum_; p += tickStep_) {
    const int x = XOf(p);
    painter.drawLine(x, thumbHeight + 2, x, thumbHeight + 2 + kTickLength);
  }
  // The thumb takes the top two-thirds of the height, and the ticks are drawn below it.
  const QRect thumb(XOf(position_) - kThumbWidth / 2, 1, kThumbWidth, thumbHeight);
  painter.fillRect(thumb, colours.color(QPalette::Button));
  painter.setPen(colours.color(QPalette::Shadow));
  painter.drawRect(thumb.adjusted(0, 0, -1, -1));
}
