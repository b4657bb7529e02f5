#include "monitor/TraceSummary.h"

#include <cmath>

namespace {

constexpr int kPointsPerColumn = 4;

// The first, lowest, highest and last point of one pixel column, appended in draw order.
class ColumnSummary {
 public:
  void Add(std::size_t point, double y) {
    if (count_++ == 0) {
      first_ = low_ = high_ = point;
      lowY_ = highY_ = y;
    } else if (y < lowY_) {
      low_ = point;
      lowY_ = y;
    } else if (y > highY_) {
      high_ = point;
      highY_ = y;
    }
    last_ = point;
  }
  void AppendTo(QList<QPointF>& out, const TraceSource& trace) {
    if (count_ == 0) return;
    const std::size_t ordered[] = {first_, std::min(low_, high_), std::max(low_, high_), last_};
    std::size_t previous = ordered[0];
    out.append(QPointF(trace.timeline.X(previous), trace.Y(previous)));
    for (const std::size_t point : std::span(ordered).subspan(1)) {
      if (point == previous) continue;
      out.append(QPointF(trace.timeline.X(point), trace.Y(point)));
      previous = point;
    }
    count_ = 0;
  }

 private:
  std::size_t count_ = 0;
  std::size_t first_ = 0, low_ = 0, high_ = 0, last_ = 0;
  double lowY_ = 0, highY_ = 0;
};

}  // namespace

QList<QPointF> SummariseTrace(const TraceSource& trace, double from, double to, int pixels) {
  QList<QPointF> out;
  if (trace.column.empty() || pixels <= 0) return out;
  const ChartTimeline::Range range = trace.timeline.Visible(from, to);
  const std::size_t count = range.last - range.first;
  if (count <= static_cast<std::size_t>(pixels) * kPointsPerColumn) {
    out.reserve(static_cast<qsizetype>(count));
    for (std::size_t point = range.first; point < range.last; ++point) {
      const double y = trace.Y(point);
      if (std::isfinite(y)) out.append(QPointF(trace.timeline.X(point), y));
    }
    return out;
  }
  out.reserve(static_cast<qsizetype>(pixels) * kPointsPerColumn + 8);
  // The neighbours outside the range fall in columns -1 and `pixels`, each kept whole.
  const double perPixel = pixels / (to > from ? to - from : 1.0);
  ColumnSummary column;
  long current = 0;
  bool started = false;
  for (std::size_t point = range.first; point < range.last; ++point) {
    const double y = trace.Y(point);
    if (!std::isfinite(y)) continue;
    const double x = trace.timeline.X(point);
    const long pixel =
        x < from ? -1 : std::min(static_cast<long>((x - from) * perPixel), long{pixels});
    if (started && pixel != current) column.AppendTo(out, trace);
    current = pixel;
    started = true;
    column.Add(point, y);
  }
  column.AppendTo(out, trace);
  return out;
}
