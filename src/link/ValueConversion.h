#pragma once

#include <cstdint>

namespace datastore {

// How a raw value of the image turns into an engineering value and back.
enum class Conversion {
  Plain,      // raw
  Volt,       // raw x 5 / 255
  Fiftieths,  // raw x 0.02
  Tenths,     // raw x 0.1
  Milli,      // raw x 0.001
  Time,       // milliseconds: raw x T x 0.00025 x 0.004
  LongTime,   // raw x T x 0.00025 x 20
};

// The time base T (parameter 633) used when the unit's is not known. A base of 0 counts as
// unknown, so that no conversion divides by zero.
inline constexpr unsigned kDefaultTimeBase = 2560;

// Float to raw: truncation toward zero, saturated to the 32-bit range; NaN gives 0.
std::int32_t TruncateToRaw(long double value);

// Both directions follow the formulas above term by term in extended precision, with the
// constants as double-precision numbers, and value to raw truncates after the rounding term
// (+0.5 for volt, fiftieths, time and long time; none for tenths, milli and plain). The unit's
// own figures depend on that: 12 ms is 4687 time units at base 2560, not 4688.
double RawToValue(Conversion conversion, std::int32_t raw, unsigned timeBase);
std::int32_t ValueToRaw(Conversion conversion, double value, unsigned timeBase);

// Time units of `ms` milliseconds at time base `timeBase`.
inline std::int32_t MillisecondsToTimeUnits(double ms, unsigned timeBase) {
  return ValueToRaw(Conversion::Time, ms, timeBase);
}

}  // namespace datastore
