#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace datastore {

inline constexpr int kCurveCapacity = 48;
inline constexpr int kEcuCurveMaxPoints = 30;  // the points parameter 139 holds

// A temperature sensor curve: raw values R[0 ... count-1] (falling with temperature) at
// t0, t0 + step, ... degrees Celsius. An empty curve (count 0) reads every raw value as 0 C.
struct TempCurve {
  int count = 0;
  int t0 = 0;
  int step = 0;
  std::array<std::int32_t, kCurveCapacity> raw{};
};

// The curve of reducer-temperature sensor type 0, 1 or 2 (parameter 134), computed from the
// sensor's resistance table; nothing for any other type.
std::optional<TempCurve> ResistanceCurve(int type);

// The unit's own table: `header` is parameter 1162 (pull-up high, low, step, t0, points) and
// `points` parameter 139. A point count above the points available (30) is cut to them, a
// negative one counts as 0.
TempCurve EcuSuppliedCurve(std::span<const std::int32_t> header,
                           std::span<const std::int32_t> points);

// Degrees for a raw value, interpolated on the curve and extrapolated along the first or the last
// segment beyond its ends. A segment of two equal raw values gives its middle. A curve of one
// point gives its t0.
double RawToTemperature(const TempCurve& curve, std::int32_t raw);

// Raw value for `celsius`, interpolated or extrapolated, truncated and clamped to 0 ... 255.
// An empty curve gives 0; a curve of one point or of step 0 gives its first raw value.
std::int32_t TemperatureToRaw(const TempCurve& curve, double celsius);

}  // namespace datastore
