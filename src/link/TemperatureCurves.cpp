/*
 * Builds temperature curves, which are raw values at evenly spaced temperatures, and converts
 * between raw sensor bytes and degrees along them. A curve comes either from the resistance table
 * of a known sensor type through the divider formula, or from points the control unit supplies
 * together with a header giving the step, the first temperature and the point count.
 * RawToTemperature searches the points expecting raw values to fall as the index rises. Both
 * conversions interpolate linearly between neighbouring points and extrapolate from the end
 * segments.
 */
#include "link/TemperatureCurves.h"

#include <algorithm>

#include "link/ValueConversion.h"

namespace datastore {
namespace {

constexpr int kRawMax = 255;
constexpr int kResistanceStep = 5;  // degrees between the points of every resistance table

// A sensor of resistance r (in the table's unit) read through the divider: raw =
// trunc(255 x S x r / (S x r + P)), with r as a single-precision number and the arithmetic in
// extended precision.
struct ResistanceTable {
  int type;
  int t0;
  double s;
  double p;
  std::span<const float> r;
};

constexpr float kType0[] = {97.578f, 67.65f,   47.538f,  33.831f,  24.359f,   17.753f,  13.067f,
                            9.7228f, 7.3006f,  5.5361f,  4.2332f,  3.266f,    2.5392f,  1.9902f,
                            1.5709f, 1.2492f,  1.0f,     0.805f,   0.65326f,  0.5329f,  0.4371f,
                            0.36f,   0.299f,   0.2493f,  0.2088f,  0.1757f,   0.148f,   0.1262f,
                            0.1076f, 0.09215f, 0.07922f, 0.0683f,  0.05924f,  0.05153f, 0.04492f,
                            0.0392f, 0.0343f,  0.03018f, 0.02665f, 0.023594f, 0.0209f,  0.0186f,
                            0.0166f, 0.01486f, 0.01332f, 0.01198f, 0.01079f,  0.00974f};
constexpr float kType1[] = {4.56f,  3.78f,  3.01f,  2.41f,  1.92f,  1.54f,  1.25f,  1.0f,   0.856f,
                            0.687f, 0.582f, 0.493f, 0.41f,  0.345f, 0.295f, 0.254f, 0.217f, 0.183f,
                            0.159f, 0.138f, 0.12f,  0.105f, 0.091f, 0.082f, 0.071f, 0.062f, 0.055f};
constexpr float kType2[] = {48153.0f, 35763.0f, 26855.0f, 20376.0f, 15614.0f, 12078.0f, 9426.0f,
                            7419.0f,  5886.7f,  4706.9f,  3791.1f,  3074.9f,  2510.6f,  2062.9f,
                            1715.4f,  1431.8f,  1199.6f,  1008.6f,  851.1f,   720.65f,  612.27f,
                            521.91f,  446.33f,  382.89f,  329.48f,  284.06f,  246.15f,  213.68f,
                            186.0f,   162.35f,  142.08f,  124.66f,  109.65f,  96.68f,   85.45f};

constexpr ResistanceTable kResistanceTables[] = {
    {0, -55, 4700, 4700, kType0},
    {1, -10, 1000, 1000, kType1},
    {2, -40, 1, 2200, kType2},
};
static_assert(std::size(kType0) == 48 && std::size(kType1) == 27 && std::size(kType2) == 35);

// Widens a stored point to long double so that the interpolation runs in extended precision.
long double At(const TempCurve& curve, int index) {
  return curve.raw[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<TempCurve> ResistanceCurve(int type) {
  for (const ResistanceTable& table : kResistanceTables) {
    if (table.type != type) continue;
    TempCurve curve;
    curve.count = static_cast<int>(table.r.size());
    curve.t0 = table.t0;
    curve.step = kResistanceStep;
    const long double s = table.s;
    const long double p = table.p;
    for (int i = 0; i < curve.count; ++i) {
      const long double r = table.r[static_cast<std::size_t>(i)];
      // Example for type 1 at its point r = 1.0: 255 × 1000 × 1 / (1000 + 1000) = 127.5, truncated
      // to 127.
      curve.raw[static_cast<std::size_t>(i)] = TruncateToRaw(kRawMax * s * r / (s * r + p));
    }
    return curve;
  }
  // A type with no table gives no curve at all, unlike the empty curve, which has count 0.
  return std::nullopt;
}

TempCurve EcuSuppliedCurve(std::span<const std::int32_t> header,
                           std::span<const std::int32_t> points) {
  constexpr std::size_t kStep = 2;
  constexpr std::size_t kT0 = 3;
  constexpr std::size_t kPoints = 4;
  TempCurve curve;
  // A header too short to hold the count gives the empty curve, with count 0, which both
  // conversions answer with 0.
  if (header.size() <= kPoints) return curve;
  const int available = std::min<int>(kEcuCurveMaxPoints, static_cast<int>(points.size()));
  // The count is limited to the points actually given and to kEcuCurveMaxPoints, so copy_n reads
  // no more than points holds; a negative count becomes 0.
  curve.count = std::clamp(header[kPoints], 0, available);
  curve.t0 = header[kT0];
  curve.step = header[kStep];
  std::copy_n(points.begin(), curve.count, curve.raw.begin());
  return curve;
}

double RawToTemperature(const TempCurve& curve, std::int32_t raw) {
  const int n = curve.count;
  if (n <= 0) return 0.0;
  const long double t0 = curve.t0;
  const long double step = curve.step;
  if (n == 1) return static_cast<double>(t0);
  int i = 0;
  while (i < n && raw < curve.raw[static_cast<std::size_t>(i)]) ++i;
  if (i == n) i = n - 1;
  // The segment: (R[0], R[1]) before the first point, else (R[i-1], R[i]).
  const int upper = i == 0 ? 0 : i - 1;
  const int lower = i == 0 ? 1 : i;
  const long double span = At(curve, upper) - At(curve, lower);
  // Two equal neighbouring points would divide by zero, so the result is taken half a step before
  // point i.
  if (span == 0) return static_cast<double>(t0 + step * (i - 0.5L));
  const long double fraction = (raw - At(curve, i)) / span;
  // Example: t0 -10, step 5, R[1] = 200, R[2] = 150 and raw 175 give i = 2 and fraction (175 -
  // 150) / 50 = 0.5, so the result is -10 + 5 × 1.5 = -2.5. A raw value above R[0] gives a
  // positive fraction at i = 0 and so a temperature below t0.
  return static_cast<double>(t0 + step * (i - fraction));
}

std::int32_t TemperatureToRaw(const TempCurve& curve, double celsius) {
  const int n = curve.count;
  if (n <= 0) return 0;
  // One point or a zero step leaves no slope, so the first point, clamped to the byte range,
  // stands for every temperature.
  if (n == 1 || curve.step == 0) return std::clamp(curve.raw[0], 0, kRawMax);
  // The position on the curve is a single-precision number; the rest runs in extended precision.
  const float position =
      static_cast<float>((static_cast<long double>(celsius) - curve.t0) / curve.step);
  const long double b = position;
  // Example: t0 -10, step 5 and 2 degrees give position 2.4, so i = 2 and the value lies 0.4 of
  // the way from point 2 to point 3.
  const std::int32_t i = TruncateToRaw(b);
  long double value;
  if (i < 0) {
    value = At(curve, 0) + b * (At(curve, 1) - At(curve, 0));
  } else if (i >= n - 1) {
    // Past the last point the slope of the last segment continues: b = n - 0.5 lies half a segment
    // beyond point n - 1.
    value = At(curve, n - 1) + (b - n + 1) * (At(curve, n - 1) - At(curve, n - 2));
  } else {
    value = At(curve, i) + (b - i) * (At(curve, i + 1) - At(curve, i));
  }
  // Extrapolation can leave the range 0 to 255, so the result is clamped to the byte range.
  return std::clamp(TruncateToRaw(value), 0, kRawMax);
}

}  // namespace datastore
