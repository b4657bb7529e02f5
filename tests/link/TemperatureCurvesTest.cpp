// The temperature curves: the sensor tables, both conversions, the unit's own table and the
// cases the conversions must survive.

#include <gtest/gtest.h>

#include <vector>

#include "link/TemperatureCurves.h"

namespace {

using datastore::EcuSuppliedCurve;
using datastore::RawToTemperature;
using datastore::ResistanceCurve;
using datastore::TempCurve;
using datastore::TemperatureToRaw;

// First n raw points of a curve, so the start of a table can be compared in one expectation.
std::vector<std::int32_t> Head(const TempCurve& curve, int n) {
  return {curve.raw.begin(), curve.raw.begin() + n};
}

// Point i of the curve stands for the temperature t0 + step * i; count comes from the number of
// points.
TempCurve Curve(int t0, int step, const std::vector<std::int32_t>& raw) {
  TempCurve curve;
  curve.count = static_cast<int>(raw.size());
  curve.t0 = t0;
  curve.step = step;
  std::copy(raw.begin(), raw.end(), curve.raw.begin());
  return curve;
}

TEST(TemperatureCurves, SensorTablesGiveTheirCheckValues) {
  // ResistanceCurve yields a table for types 0 to 2 and nothing for 3 or -1.
  const TempCurve type0 = *ResistanceCurve(0);
  EXPECT_EQ(type0.count, 48);
  EXPECT_EQ(type0.t0, -55);
  EXPECT_EQ(type0.step, 5);
  EXPECT_EQ(Head(type0, 5), (std::vector<std::int32_t>{252, 251, 249, 247, 244}));
  // Index 16 is -55 + 5 * 16 = 25 C.
  EXPECT_EQ(type0.raw[16], 127) << "25 C";

  const TempCurve type1 = *ResistanceCurve(1);
  EXPECT_EQ(type1.count, 27);
  EXPECT_EQ(type1.t0, -10);
  EXPECT_EQ(Head(type1, 3), (std::vector<std::int32_t>{209, 201, 191}));

  const TempCurve type2 = *ResistanceCurve(2);
  EXPECT_EQ(type2.count, 35);
  EXPECT_EQ(type2.t0, -40);
  EXPECT_EQ(Head(type2, 3), (std::vector<std::int32_t>{243, 240, 235}));
  EXPECT_EQ(type2.raw[33], 10);
  EXPECT_EQ(type2.raw[34], 9);

  EXPECT_FALSE(ResistanceCurve(3));
  EXPECT_FALSE(ResistanceCurve(-1));
}

TEST(TemperatureCurves, ConversionsOnTheStandardSensor) {
  const TempCurve curve = *ResistanceCurve(0);
  EXPECT_DOUBLE_EQ(RawToTemperature(curve, 127), 25);
  EXPECT_EQ(TemperatureToRaw(curve, 25), 127);
  // The last two points are both 2: extrapolating along that flat segment stays at 2.
  EXPECT_EQ(TemperatureToRaw(curve, 500), 2);
  // -100 lies nine steps below t0 = -55. Extending the first segment (252 to 251) gives 261, which
  // is clamped to 255.
  EXPECT_EQ(TemperatureToRaw(curve, -100), 255);
  // Every point of the table converts to its own temperature and back.
  for (int i = 0; i < curve.count; ++i) {
    const double t = curve.t0 + curve.step * i;
    EXPECT_EQ(TemperatureToRaw(curve, t), curve.raw[static_cast<std::size_t>(i)]) << t;
  }
}

TEST(TemperatureCurves, ValuesBeyondTheEndsFollowTheEndSegments) {
  // The points 200, 150, 100 and 50 sit at 0, 10, 20 and 30 C, so raw falls by 5 per degree on
  // every segment.
  const TempCurve curve = Curve(0, 10, {200, 150, 100, 50});
  // 250 is one segment beyond R[0]: 0 - 10 = -10; likewise raw 0 gives 30 + 10 = 40.
  EXPECT_DOUBLE_EQ(RawToTemperature(curve, 250), -10) << "above R[0]: below t0";
  EXPECT_DOUBLE_EQ(RawToTemperature(curve, 0), 40) << "below the last point";
  EXPECT_DOUBLE_EQ(RawToTemperature(curve, 175), 5);
  EXPECT_DOUBLE_EQ(RawToTemperature(curve, 150), 10);
  EXPECT_EQ(TemperatureToRaw(curve, -10), 250);
  EXPECT_EQ(TemperatureToRaw(curve, -4), 220) << "b = -0.4 truncates to segment 0";
  EXPECT_EQ(TemperatureToRaw(curve, 35), 25);
  EXPECT_EQ(TemperatureToRaw(curve, 15), 125);
  EXPECT_EQ(TemperatureToRaw(curve, -1000), 255);
  // A huge temperature still clamps to 0 instead of overflowing the int.
  EXPECT_EQ(TemperatureToRaw(curve, 1e300), 0);
}

TEST(TemperatureCurves, EqualNeighboursGiveTheMiddleOfTheirSegment) {
  const TempCurve curve = Curve(0, 10, {200, 100, 100, 50});
  EXPECT_DOUBLE_EQ(RawToTemperature(curve, 100), 10) << "the first point not above the raw value";
  const TempCurve flatStart = Curve(0, 10, {90, 90, 50});
  // The first segment is flat and cannot be extended, so raw 95 above it gives -5, half a step
  // below t0.
  EXPECT_DOUBLE_EQ(RawToTemperature(flatStart, 95), -5);
  const TempCurve flatEnd = Curve(0, 10, {90, 50, 50});
  // The last segment is flat, so raw 10 below it gives 15, the middle of that segment, rather than
  // dividing by its zero rise.
  EXPECT_DOUBLE_EQ(RawToTemperature(flatEnd, 10), 15);
  EXPECT_EQ(TemperatureToRaw(flatEnd, 40), 50);
}

TEST(TemperatureCurves, DegenerateCurvesNeverDivideByZero) {
  const TempCurve empty;
  // An empty curve yields 0 both ways.
  EXPECT_EQ(RawToTemperature(empty, 100), 0);
  EXPECT_EQ(TemperatureToRaw(empty, 25), 0);
  const TempCurve single = Curve(20, 5, {140});
  // A single point yields its own temperature or raw value whatever the input; with step 0 the
  // first point is used.
  EXPECT_EQ(RawToTemperature(single, 10), 20);
  EXPECT_EQ(TemperatureToRaw(single, 80), 140);
  const TempCurve noStep = Curve(20, 0, {140, 120});
  EXPECT_EQ(TemperatureToRaw(noStep, 80), 140);
  EXPECT_EQ(RawToTemperature(noStep, 130), 20);
  const TempCurve wide = Curve(0, 1, {300, -20});
  // 300 and -20 are clamped to the byte range, giving 255 at t = 0 and 0 at t = 1.
  EXPECT_EQ(TemperatureToRaw(wide, 0), 255) << "clamped to a byte";
  EXPECT_EQ(TemperatureToRaw(wide, 1), 0);
}

TEST(TemperatureCurves, UnitSuppliedTable) {
  std::vector<std::int32_t> points(30);
  for (int i = 0; i < 30; ++i) points[static_cast<std::size_t>(i)] = 231 - 7 * i;
  // Only the last three entries are checked, as step 5, first temperature -20 and count 30.
  const std::int32_t header[] = {18, 92, 5, -20, 30};
  const TempCurve curve = EcuSuppliedCurve(header, points);
  EXPECT_EQ(curve.count, 30);
  EXPECT_EQ(curve.t0, -20);
  EXPECT_EQ(curve.step, 5);
  EXPECT_EQ(curve.raw[29], 231 - 7 * 29);
  // Index 8 of the points is -20 + 5 * 8 = 20 C.
  EXPECT_DOUBLE_EQ(RawToTemperature(curve, 231 - 7 * 8), 20);

  const std::int32_t tooMany[] = {18, 92, 5, -20, 200};
  // A count of 200 is cut to the 30 points supplied; a negative count or an empty header gives an
  // empty curve.
  EXPECT_EQ(EcuSuppliedCurve(tooMany, points).count, 30) << "cut to the points there are";
  const std::int32_t negative[] = {18, 92, 5, -20, -3};
  EXPECT_EQ(EcuSuppliedCurve(negative, points).count, 0);
  EXPECT_EQ(EcuSuppliedCurve({}, points).count, 0);
}

}  // namespace
