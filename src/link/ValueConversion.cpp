/*
 * Converts between raw image values and engineering values through a table of rules, one per
 * Conversion, each a chain of factors applied in extended precision. RawToValue multiplies raw by
 * the three factors and divides by the divisor. ValueToRaw multiplies by the two toRaw factors, or
 * for time rules divides by the time unit, then adds the rounding term and truncates with
 * saturation. Time rules take their first factor from the unit's time base.
 */
#include "link/ValueConversion.h"

#include <cmath>
#include <limits>

namespace datastore {
namespace {

// value = raw x first x second x third / divisor, where `first` is the time base for the
// time conversions; raw = trunc(value x toRawFirst x toRawSecond + rounding), or for the time
// conversions trunc(value / (T x second x third) + rounding).
struct ConversionRule {
  Conversion conversion;
  // When true the table's `first` is ignored and the effective time base stands in its place in
  // both directions.
  bool timeBased;
  double first;
  double second;
  double third;
  double divisor;
  double toRawFirst;
  double toRawSecond;
  double rounding;
};

constexpr double kTimeStep = 0.00025;
constexpr double kShortTimeScale = 0.004;
constexpr double kLongTimeScale = 20;

// clang-format off
constexpr ConversionRule kRules[] = {
    // conversion            time   first  second     third            div  toRaw1 toRaw2 round
    {Conversion::Plain,     false, 1,     1,         1,               1,   1,     1,     0},
    {Conversion::Volt,      false, 5,     1,         1,               255, 255,   0.2,   0.5},
    {Conversion::Fiftieths, false, 0.02,  1,         1,               1,   50,    1,     0.5},
    {Conversion::Tenths,    false, 0.1,   1,         1,               1,   10,    1,     0},
    {Conversion::Milli,     false, 0.001, 1,         1,               1,   1000,  1,     0},
    {Conversion::Time,      true,  0,     kTimeStep, kShortTimeScale, 1,   0,     0,     0.5},
    {Conversion::LongTime,  true,  0,     kTimeStep, kLongTimeScale,  1,   0,     0,     0.5},
};
// clang-format on

const ConversionRule& RuleOf(Conversion conversion) {
  // A Conversion absent from the table falls back to the plain rule, kRules[0].
  for (const ConversionRule& rule : kRules) {
    if (rule.conversion == conversion) return rule;
  }
  return kRules[0];
}

// A base of 0 becomes 2560, so the time unit that ValueToRaw divides by is never zero.
long double EffectiveBase(unsigned timeBase) {
  return timeBase == 0 ? kDefaultTimeBase : timeBase;
}

}  // namespace

std::int32_t TruncateToRaw(long double value) {
  // NaN is tested first because every comparison with NaN is false and casting it would be
  // undefined.
  if (std::isnan(value)) return 0;
  constexpr long double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr long double kHighest = std::numeric_limits<std::int32_t>::max();
  // Both bounds are inclusive and exactly representable, so out-of-range values saturate rather
  // than overflow the cast.
  if (value <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (value >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

double RawToValue(Conversion conversion, std::int32_t raw, unsigned timeBase) {
  const ConversionRule& rule = RuleOf(conversion);
  const long double first =
      rule.timeBased ? EffectiveBase(timeBase) : static_cast<long double>(rule.first);
  // Volt example: raw 51 gives 51 x 5 x 1 x 1 / 255 = 1.0 V.
  long double value = static_cast<long double>(raw) * first;
  value = value * static_cast<long double>(rule.second) * static_cast<long double>(rule.third);
  return static_cast<double>(value / static_cast<long double>(rule.divisor));
}

std::int32_t ValueToRaw(Conversion conversion, double value, unsigned timeBase) {
  const ConversionRule& rule = RuleOf(conversion);
  long double raw = value;
  if (rule.timeBased) {
    const long double unit = EffectiveBase(timeBase) * static_cast<long double>(rule.second) *
                             static_cast<long double>(rule.third);
    // LongTime example at base 2560: the unit is 2560 x 0.00025 x 20, about 12.8, so 128 gives
    // about 10, plus 0.5, truncated to 10.
    raw = raw / unit;
  } else {
    raw = raw * static_cast<long double>(rule.toRawFirst) *
          static_cast<long double>(rule.toRawSecond);
  }
  // Rounding is added before truncation toward zero, so negatives round up: -1.7 plus 0.5 is -1.2,
  // which truncates to -1.
  return TruncateToRaw(raw + static_cast<long double>(rule.rounding));
}

}  // namespace datastore
