#pragma once

#include <QRect>
#include <vector>

namespace vehicle {

// Where the limit hint of a focused edit goes, in its parent's coordinates: `designDistance` to
// the right of the edit's left edge, as the design has it, but never over the edit itself nor
// over a label that stands beside it on its row (its unit), which it then follows. When that
// leaves no room within `parentWidth`, or would put it over another control (a field beside the
// edit, as the level references stand in a row), it goes inside the edit's right end, where the
// few figures of a value never reach. `labels` are the rectangles of the labels shown in the
// edit's parent, `controls` those of its other controls shown there.
QPoint LimitHintPlace(const QRect& edit, int designDistance, const QSize& hint, int parentWidth,
                      const std::vector<QRect>& labels, const std::vector<QRect>& controls);

}  // namespace vehicle
