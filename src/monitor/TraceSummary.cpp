/*
 * Reduces a trace's points over a visible X range to at most four per pixel column, keeping each
 * column's first, lowest, highest and last finite point. SummariseTrace returns the visible points
 * whole when they are few. Otherwise Summarise cuts the range into columns with binary searches
 * over the timeline's seconds and hands each run to SummariseColumn. The points before and after
 * the range are summarised as one run each. When the timeline reports the file in order, values
 * are indexed by point directly; otherwise every value goes through the timeline's Row.
 */
#include "monitor/TraceSummary.h"

#include <algorithm>
#include <cmath>

namespace {

// This is the number of points kept per column, and also the limit below which a range is returned
// whole.
constexpr int kPointsPerColumn = 4;

// Appends the first, lowest, highest and last finite point of [begin, end), in draw order and
// each once. `y` gives a point's value.
template <typename YAt>
void SummariseColumn(const ChartTimeline& timeline, const YAt& y, std::size_t begin,
                     std::size_t end, QList<QPointF>& out) {
  while (begin < end && !std::isfinite(y(begin))) ++begin;
  while (end > begin && !std::isfinite(y(end - 1))) --end;
  // A run with no finite point adds nothing.
  if (begin == end) return;
  std::size_t low = begin;
  std::size_t high = begin;
  double lowY = y(begin);
  double highY = lowY;
  for (std::size_t point = begin + 1; point < end; ++point) {
    const double value = y(point);
    if (!std::isfinite(value)) continue;
    if (value < lowY) {
      lowY = value;
      low = point;
    } else if (value > highY) {
      highY = value;
      high = point;
    }
  }
  // begin ≤ min ≤ max ≤ end - 1, so draw order holds and repeats are adjacent for unique to drop:
  // a run [5, 9) whose low is 5 and high is 8 gives 5, 8 rather than 5, 5, 8, 8.
  std::size_t ordered[] = {begin, std::min(low, high), std::max(low, high), end - 1};
  const std::size_t* last = std::unique(std::begin(ordered), std::end(ordered));
  for (const std::size_t* point = ordered; point != last; ++point) {
    out.append(QPointF(timeline.X(*point), y(*point)));
  }
}

// Splits [range.first, range.last) into the points before `from`, one run per pixel column and
// the points after `to`; the column boundaries are found by binary search, so the work per point
// is one comparison of its value.
template <typename YAt>
QList<QPointF> Summarise(const ChartTimeline& timeline, const YAt& y, ChartTimeline::Range range,
                         double from, double to, int pixels) {
  QList<QPointF> out;
  out.reserve(static_cast<qsizetype>(pixels) * kPointsPerColumn + 2);
  const std::span<const double> x = timeline.Seconds();
  const auto at = [&x](std::size_t point) {
    return x.begin() + static_cast<std::ptrdiff_t>(point);
  };
  const auto firstAtOrAfter = [&](std::size_t begin, std::size_t end, double value) {
    return static_cast<std::size_t>(std::lower_bound(at(begin), at(end), value) - x.begin());
  };
  // inside is the first point at or after from, and after is the first past to; both searches need
  // the timeline's seconds in ascending order.
  const std::size_t inside = firstAtOrAfter(range.first, range.last, from);
  const std::size_t after =
      static_cast<std::size_t>(std::upper_bound(at(inside), at(range.last), to) - x.begin());
  SummariseColumn(timeline, y, range.first, inside, out);
  // Columns have equal X width: from 0 to 10 s on 500 pixels each is 0.02 s wide, and column 3
  // ends at the first point at or after 0.06 s.
  const double width = (to - from) / pixels;
  std::size_t begin = inside;
  for (int column = 1; column <= pixels && begin < after; ++column) {
    // The last column takes everything up to after, so rounding in from + column × width cannot
    // drop points near to.
    const std::size_t end =
        column == pixels ? after : firstAtOrAfter(begin, after, from + column * width);
    SummariseColumn(timeline, y, begin, end, out);
    begin = end;
  }
  SummariseColumn(timeline, y, after, range.last, out);
  return out;
}

}  // namespace

QList<QPointF> SummariseTrace(const TraceSource& trace, double from, double to, int pixels) {
  // An empty column or no pixels gives no points.
  if (trace.column.empty() || pixels <= 0) return {};
  const ChartTimeline& timeline = trace.timeline;
  const ChartTimeline::Range range = timeline.Visible(from, to);
  const std::size_t count = range.last - range.first;
  // With few points, every finite one is returned: 300 pixels keep up to 1200 points whole.
  if (count <= static_cast<std::size_t>(pixels) * kPointsPerColumn) {
    QList<QPointF> out;
    out.reserve(static_cast<qsizetype>(count));
    for (std::size_t point = range.first; point < range.last; ++point) {
      const double y = trace.Y(point);
      if (std::isfinite(y)) out.append(QPointF(timeline.X(point), y));
    }
    return out;
  }
  const float* values = trace.column.data();
  const double scale = trace.scale;
  if (timeline.FileWasInOrder()) {
    const auto y = [values, scale](std::size_t point) { return values[point] * scale; };
    return Summarise(timeline, y, range, from, to, pixels);
  }
  const auto y = [&trace](std::size_t point) { return trace.Y(point); };
  return Summarise(timeline, y, range, from, to, pixels);
}
