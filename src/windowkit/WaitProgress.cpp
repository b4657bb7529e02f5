/*
 * Works out the wait bar's next position from a report and formats the text shown under the bar.
 */
#include "windowkit/WaitProgress.h"

#include <algorithm>

int NextProgressPosition(int position, std::int64_t value, bool absolute) {
  // The step is bounded first so that adding it can never overflow.
  const std::int64_t step = std::clamp<std::int64_t>(value, -kProgressMaximum, kProgressMaximum);
  // From 90, a relative 25 gives 115, which is clamped to 100; an absolute -5 becomes 0.
  const std::int64_t next =
      absolute ? std::clamp<std::int64_t>(value, kProgressMinimum, kProgressMaximum)
               : std::int64_t{position} + step;
  return static_cast<int>(std::clamp<std::int64_t>(next, kProgressMinimum, kProgressMaximum));
}

QString CompletedText(int position, const QString& completion) {
  // Position 42 with completion "done" gives "42% done".
  return QString::number(position) + QStringLiteral("% ") + completion;
}
