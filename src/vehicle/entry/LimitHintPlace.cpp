/*
 * First pushes the hint right past each label on the edit's row that it would cover. It then falls
 * back inside the edit when the result would cover another control or run past the parent's width.
 */
#include "vehicle/entry/LimitHintPlace.h"

#include <algorithm>

namespace vehicle {

namespace {

constexpr int kGap = 4;  // pixels between the hint and what it follows
// Inside the edit the hint keeps clear of the frame that marks the focused field.
constexpr int kInsideMargin = 2 * kGap;

}  // namespace

QPoint LimitHintPlace(const QRect& edit, int designDistance, const QSize& hint, int parentWidth,
                      const std::vector<QRect>& labels, const std::vector<QRect>& controls) {
  std::vector<QRect> row;
  for (const QRect& label : labels) {
    // Rectangles share a row when their vertical spans meet; only labels reaching right of the
    // edit can be in the way.
    const bool sameRow = label.top() <= edit.bottom() && label.bottom() >= edit.top();
    if (sameRow && label.right() > edit.right()) row.push_back(label);
  }
  // Sorted left to right, so after jumping past one label the hint is tested against the next.
  std::sort(row.begin(), row.end(),
            [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
  int left = std::max(edit.x() + designDistance, edit.right() + 1 + kGap);
  const int top = edit.y() + (edit.height() - hint.height()) / 2;
  for (const QRect& label : row) {
    const QRect place(QPoint(left, top), hint);
    if (place.intersects(label)) left = label.right() + 1 + kGap;
  }
  const QRect place(QPoint(left, top), hint);
  const bool overControl = std::any_of(controls.begin(), controls.end(),
                                       [&place](const QRect& c) { return place.intersects(c); });
  if (overControl || left + hint.width() > parentWidth)
    left = edit.right() + 1 - kInsideMargin - hint.width();
  return {left, top};
}

}  // namespace vehicle
