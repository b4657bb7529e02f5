// The conversion table: raw values to engineering units and back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "link/ValueConversion.h"

namespace {

using datastore::Conversion;
using datastore::MillisecondsToTimeUnits;
using datastore::RawToValue;
using datastore::ValueToRaw;

// At this base one millisecond is 390.625 units, so 2.0 ms gives 781.25, which rounds to 781; Time
// raw-to-value multiplies by 0.00256.
constexpr unsigned kBase = 2560;

TEST(ValueConversion, TimeUnitsAtBase2560) {
  struct Case {
    double ms;
    std::int32_t units;
  };
  // Among them 0.8 ms (312.5 + 0.5) and 12 ms (4687.5 + 0.5): only the extended-precision
  // computation with the constants as doubles gives 313 and 4687.
  const Case cases[] = {{0.2, 78},    {0.3, 117},   {0.6, 234},  {0.8, 313},  {1.1, 430},
                        {1.3, 508},   {1.5, 586},   {2.0, 781},  {2.5, 977},  {3.0, 1172},
                        {5.5, 2148},  {6.0, 2344},  {4.4, 1719}, {8.0, 3125}, {12.0, 4687},
                        {23.0, 8984}, {30.0, 11719}};
  for (const Case& c : cases) EXPECT_EQ(MillisecondsToTimeUnits(c.ms, kBase), c.units) << c.ms;
  // 200 ms at base 25600 is 7812.5, and the result is 7812, as with the 12 ms case.
  EXPECT_EQ(MillisecondsToTimeUnits(200, 10 * kBase), 7812) << "ten times the base";
}

TEST(ValueConversion, BothDirectionsOfEveryConversion) {
  struct Case {
    Conversion conversion;
    double value;
    std::int32_t raw;  // value to raw
    double back;       // raw to value
  };
  // Volt scales 5 V to 255: 0.55 gives 28.05, so 28, and 2.5 gives 127.5, rounded to 128. LongTime
  // uses 12.8 per raw unit.
  const Case cases[] = {
      {Conversion::Plain, 17.9, 17, 17},
      {Conversion::Plain, -17.9, -17, -17},
      {Conversion::Volt, 0.55, 28, 28 * 5.0 / 255},
      {Conversion::Volt, 5.0, 255, 5.0},
      {Conversion::Volt, 2.5, 128, 128 * 5.0 / 255},
      {Conversion::Fiftieths, 1.0, 50, 1.0},
      {Conversion::Fiftieths, 0.05, 3, 0.06},  // rounding term
      {Conversion::Tenths, 2.36, 23, 2.3},     // no rounding term
      {Conversion::Tenths, -2.36, -23, -2.3},
      {Conversion::Milli, 1.9999, 1999, 1.999},  // no rounding term
      {Conversion::Time, 2.0, 781, 781 * 0.00256},
      {Conversion::LongTime, 128.0, 10, 128.0},
      {Conversion::LongTime, 24.0, 2, 25.6},  // 1.875 + 0.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ValueToRaw(c.conversion, c.value, kBase), c.raw);
    EXPECT_NEAR(RawToValue(c.conversion, c.raw, kBase), c.back, 1e-12);
  }
}

TEST(ValueConversion, OutOfRangeValuesSaturateAndAZeroBaseIsTheDefault) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(ValueToRaw(Conversion::Plain, 1e12, kBase), kMax);
  EXPECT_EQ(ValueToRaw(Conversion::Volt, -1e12, kBase), kMin);
  EXPECT_EQ(ValueToRaw(Conversion::Time, std::numeric_limits<double>::infinity(), kBase), kMax);
  EXPECT_EQ(ValueToRaw(Conversion::Milli, std::nan(""), kBase), 0);
  // A zero base behaves like 2560 in both directions.
  EXPECT_EQ(ValueToRaw(Conversion::Time, 12.0, 0), 4687);
  EXPECT_DOUBLE_EQ(RawToValue(Conversion::Time, 1000, 0),
                   RawToValue(Conversion::Time, 1000, kBase));
  EXPECT_EQ(datastore::TruncateToRaw(2147483646.9L), 2147483646);
  // TruncateToRaw cuts toward zero, so -0.99 gives 0 and the fraction of 2147483646.9 is dropped.
  EXPECT_EQ(datastore::TruncateToRaw(-0.99L), 0);
}

}  // namespace
