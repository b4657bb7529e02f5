#include "vehicle/entry/NumberText.h"

#include <cmath>

namespace vehicle {

namespace {

QLocale PlainLocale(const QLocale& locale) {
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return plain;
}

// Steps of 0.1 or 0.02 are not exact in binary: 0.03 / 0.02 comes out as 1.4999999999999998.
// Differences this small against the step are taken as equal, so a half still goes up and a
// value on the grid stays on it.
constexpr double kGridTolerance = 1e-9;

// `quotient` truncated toward zero, taking a value within the tolerance of a whole number as
// that number (63 / 0.7 is 89.99999999999999, which is 90 steps).
double TruncateSteps(double quotient) {
  const double nearest = std::round(quotient);
  if (std::fabs(quotient - nearest) <= kGridTolerance * std::max(1.0, std::fabs(quotient)))
    return nearest;
  return std::trunc(quotient);
}

}  // namespace

QString NumberText(double value, const QLocale& locale) {
  if (value == 0) value = 0;  // no "-0"
  return PlainLocale(locale).toString(value, 'g', kSignificantDigits);
}

QString WholeNumberText(long long value) {
  return QString::number(value);
}

std::optional<double> ParseNumber(const QString& text, const QLocale& locale) {
  bool ok = false;
  const double value = PlainLocale(locale).toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseWholeNumber(const QString& text, const QLocale& locale) {
  bool ok = false;
  const int value = PlainLocale(locale).toInt(text.trimmed(), &ok);
  if (!ok) return std::nullopt;
  return value;
}

double GridRound(double value, double step) {
  if (step == 0) return value;
  const double quotient = value / step;
  if (!std::isfinite(quotient)) return value;
  const double low = std::floor(quotient) * step;
  const double high = std::ceil(quotient) * step;
  const double tolerance = kGridTolerance * std::fabs(step);
  return value - low < high - value - tolerance ? low : high;
}

long long GridTruncate(long long value, double step) {
  if (step == 0) return value;
  const double onGrid = TruncateSteps(static_cast<double>(value) / step) * step;
  if (!std::isfinite(onGrid)) return value;
  return static_cast<long long>(TruncateSteps(onGrid));
}

}  // namespace vehicle
