/*
 * Reads and formats what the chart's cursors A and B stand on. ReadTime and ReadTrace look up the
 * two points through the small At helper. Difference rounds B - A to the digits the file can hold.
 * The two FormatReading overloads turn a reading into the chart's text or the cursor table's text.
 */
#include "monitor/CursorReadout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 6;

template <typename Read>
std::optional<double> At(CursorPoint point, Read read) {
  if (!point) return std::nullopt;
  return read(*point);
}

}  // namespace

std::optional<double> CursorReading::Difference() const {
  if (!atA || !atB) return std::nullopt;
  // The file holds 6 significant digits and the columns are floats: 1.09 - 1.086 would show as
  // 0.00400007. The difference keeps the digits of the larger value, no more.
  const double larger = std::max(std::abs(*atA), std::abs(*atB));
  const double difference = *atB - *atA;
  // Zero, infinite or NaN values leave the difference unrounded.
  if (larger == 0 || !std::isfinite(larger)) return difference;
  // E.g. 1.086 and 1.09: larger 1.09, step 1e-5, so 0.00400007 becomes 0.004.
  const double step = std::pow(10.0, std::floor(std::log10(larger)) - kSignificantDigits + 1);
  return std::round(difference / step) * step;
}

CursorReading ReadTime(const ChartTimeline& timeline, CursorPoint a, CursorPoint b) {
  const auto x = [&timeline](std::size_t point) { return timeline.X(point); };
  return {At(a, x), At(b, x)};
}

CursorReading ReadTrace(const TraceSource& trace, CursorPoint a, CursorPoint b) {
  // A trace without points reads nothing even where both cursors stand.
  if (trace.column.empty()) return {};
  const auto y = [&trace](std::size_t point) { return trace.Y(point); };
  return {At(a, y), At(b, y)};
}

QString FormatReading(std::optional<double> value) {
  return value ? QString::number(*value, 'g', kSignificantDigits) : QStringLiteral("-");
}

QString FormatReading(std::optional<double> value, const ReadingFormat& format) {
  if (!value) return QStringLiteral("-");
  // A scale of 0 shows the value as drawn, e.g. rpm drawn as 2.5 with scale 0.001 shows 2500.
  const double shown = format.scale != 0 ? *value / format.scale : *value;
  QString text = format.locale.toString(shown, 'f', format.decimals);
  // A difference rounded to nothing is 0, not "-0".
  if (text.startsWith(format.locale.negativeSign()) &&
      format.locale.toDouble(text.mid(format.locale.negativeSign().size())) == 0)
    text.remove(0, format.locale.negativeSign().size());
  // No unit means no trailing space.
  return format.unit.isEmpty() ? text : text + QLatin1Char(' ') + format.unit;
}
