#pragma once

#include <vector>

class ParameterStore;

// How a temperature sensor reads: raw values (0 ... 255, falling with temperature) at T0,
// T0 + step, ... The unit reports temperatures as these raw bytes; the tool turns them back into
// degrees with the curve its configuration selects, so the unit encodes with that same curve.
class TemperatureCurve {
 public:
  // The reducer sensor types 0, 1 and 2 (parameter 134); type 0 is the standard sensor, also
  // used for any other type.
  static TemperatureCurve ReducerSensor(int type);
  // The unit's own second-temperature table: header parameter 1162 (step, T0, points) and the
  // points of parameter 139. Falls back to the standard sensor when the header is unusable.
  static TemperatureCurve UnitTable(const ParameterStore& store);

  // The raw byte for `celsius`, interpolated (extrapolated beyond the ends), clamped 0 ... 255.
  int Raw(double celsius) const;

 private:
  TemperatureCurve(double t0, double step, std::vector<double> raw);

  double t0_;
  double step_;
  std::vector<double> raw_;  // unrounded, as the sensor physics gives them
};
