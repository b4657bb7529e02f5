#include "monitor/CursorReadout.h"

namespace {

template <typename Read>
std::optional<double> At(CursorPoint point, Read read) {
  if (!point) return std::nullopt;
  return read(*point);
}

}  // namespace

std::optional<double> CursorReading::Difference() const {
  if (!atA || !atB) return std::nullopt;
  return *atB - *atA;
}

CursorReading ReadTime(const ChartTimeline& timeline, CursorPoint a, CursorPoint b) {
  const auto x = [&timeline](std::size_t point) { return timeline.X(point); };
  return {At(a, x), At(b, x)};
}

CursorReading ReadTrace(const TraceSource& trace, CursorPoint a, CursorPoint b) {
  if (trace.column.empty()) return {};
  const auto y = [&trace](std::size_t point) { return trace.Y(point); };
  return {At(a, y), At(b, y)};
}

QString FormatReading(std::optional<double> value) {
  return value ? QString::number(*value, 'g', 6) : QStringLiteral("-");
}
