/*
 * Builds curves that turn a temperature into a sensor's raw byte, and evaluates them.
 * ReducerSensor turns one of three fixed resistance tables into raw values through the sensor
 * divider, starting at the sensor's T0 and stepping 5 °C per point. UnitTable instead reads step,
 * T0 and points from the unit's own parameters in a ParameterStore. Raw maps degrees onto either
 * curve by linear interpolation between neighbouring points, extends the first or last segment
 * outside the table, and clamps the result to a byte.
 */
#include "unit/TemperatureCurve.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "contracts/ParameterNumbers.h"
#include "unit/ParameterStore.h"

namespace {

constexpr int kRawMaximum = 255;
constexpr double kSensorStepC = 5.0;
using datastore::kParamCustomTempHeader;
using datastore::kParamCustomTempPoints;
// At most this many points are read from the unit's table, whatever count the header holds.
constexpr int kUnitTablePoints = 30;

// Resistance tables of the three reducer sensors and their divider: raw = 255 S r / (S r + P).
struct SensorDivider {
  double t0;
  double series;
  double pullUp;
  std::span<const float> resistance;
};

constexpr float kSensor0[] = {97.578f, 67.65f,   47.538f,  33.831f,  24.359f,   17.753f,  13.067f,
                              9.7228f, 7.3006f,  5.5361f,  4.2332f,  3.266f,    2.5392f,  1.9902f,
                              1.5709f, 1.2492f,  1.0f,     0.805f,   0.65326f,  0.5329f,  0.4371f,
                              0.36f,   0.299f,   0.2493f,  0.2088f,  0.1757f,   0.148f,   0.1262f,
                              0.1076f, 0.09215f, 0.07922f, 0.0683f,  0.05924f,  0.05153f, 0.04492f,
                              0.0392f, 0.0343f,  0.03018f, 0.02665f, 0.023594f, 0.0209f,  0.0186f,
                              0.0166f, 0.01486f, 0.01332f, 0.01198f, 0.01079f,  0.00974f};
constexpr float kSensor1[] = {4.56f,  3.78f,  3.01f,  2.41f,  1.92f,  1.54f,  1.25f,
                              1.0f,   0.856f, 0.687f, 0.582f, 0.493f, 0.41f,  0.345f,
                              0.295f, 0.254f, 0.217f, 0.183f, 0.159f, 0.138f, 0.12f,
                              0.105f, 0.091f, 0.082f, 0.071f, 0.062f, 0.055f};
constexpr float kSensor2[] = {
    48153,  35763,  26855,  20376,  15614,  12078,  9426,   7419,   5886.7, 4706.9, 3791.1, 3074.9,
    2510.6, 2062.9, 1715.4, 1431.8, 1199.6, 1008.6, 851.1,  720.65, 612.27, 521.91, 446.33, 382.89,
    329.48, 284.06, 246.15, 213.68, 186,    162.35, 142.08, 124.66, 109.65, 96.68,  85.45};

// Fields per sensor: T0 in °C, series factor S, pull-up P, resistance table. When S r equals P,
// the raw value is 255 / 2 = 127.5.
constexpr SensorDivider kSensors[] = {
    {-55, 4700, 4700, kSensor0},
    {-10, 1000, 1000, kSensor1},
    {-40, 1, 2200, kSensor2},
};

}  // namespace

TemperatureCurve::TemperatureCurve(double t0, double step, std::vector<double> raw)
    : t0_(t0), step_(step), raw_(std::move(raw)) {}

TemperatureCurve TemperatureCurve::ReducerSensor(int type) {
  const bool known = type >= 0 && type < static_cast<int>(std::size(kSensors));
  // An unknown type uses index 0, so kSensors is never indexed out of range.
  const SensorDivider& sensor = kSensors[known ? type : 0];
  std::vector<double> raw;
  for (const float r : sensor.resistance) {
    const double sr = sensor.series * static_cast<double>(r);
    // Kept unrounded; Raw truncates only after interpolating.
    raw.push_back(kRawMaximum * sr / (sr + sensor.pullUp));
  }
  return TemperatureCurve(sensor.t0, kSensorStepC, std::move(raw));
}

TemperatureCurve TemperatureCurve::UnitTable(const ParameterStore& store) {
  // A header that is not held reads 0 for all three fields and so fails the check below.
  const int step = store.ElementOr(kParamCustomTempHeader, 2, 0);
  const int t0 = store.ElementOr(kParamCustomTempHeader, 3, 0);
  const int points = std::min(store.ElementOr(kParamCustomTempHeader, 4, 0), kUnitTablePoints);
  // Raw always reads a pair of neighbouring points, so fewer than two points cannot work, and a
  // step of 0 would divide by zero.
  if (step <= 0 || points < 2) return ReducerSensor(0);
  std::vector<double> raw;
  for (int i = 0; i < points; ++i) raw.push_back(store.ElementOr(kParamCustomTempPoints, i, 0));
  return TemperatureCurve(t0, step, std::move(raw));
}

int TemperatureCurve::Raw(double celsius) const {
  const int n = static_cast<int>(raw_.size());
  // b is the fractional point index: with T0 -40 and step 5, 12.5 °C gives b = 52.5 / 5 = 10.5,
  // halfway between points 10 and 11.
  const float b = static_cast<float>((celsius - t0_) / step_);
  // The cast truncates toward zero, so b between -1 and 0 gives i = 0 and takes the last branch,
  // which for i = 0 draws the same line as the first.
  const int i = static_cast<int>(b);
  double value;
  if (i < 0) {
    value = raw_[0] + b * (raw_[1] - raw_[0]);
  } else if (i >= n - 1) {
    // Beyond the last point the final segment is extended: b = n adds one more step of its slope
    // to raw_[n-1].
    value = raw_[n - 1] + (b - n + 1) * (raw_[n - 1] - raw_[n - 2]);
  } else {
    value = raw_[i] + (b - i) * (raw_[i + 1] - raw_[i]);
  }
  // Truncated toward zero before clamping, so values extrapolated far outside the table still land
  // in 0 ... 255.
  return std::clamp(static_cast<int>(std::trunc(value)), 0, kRawMaximum);
}
