/*
 * Checks the conversion of the coefficient table between word scale and byte scale. The byteScale
 * flag records the current scale, so a second call in the same direction changes nothing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "persistence/PressureScale.h"

using namespace persistence;

// Worked: word to byte divides by 30, truncating toward zero, then clamps to -128..127. So 59 → 1,
// -59 → -1, 3840 → 128 → 127 and -3870 → -129 → -128.
TEST(PressureScale, WordsToBytesTruncateTowardZeroAndClamp) {
  PressureCoefficients c;
  c.byteScale = false;
  c.values = {3420, -930, 29, -29, 59, -59, 3810, 3840, -3840, -3870, 0, 100000, -100000, 30, -30};
  ToByteScale(c);
  EXPECT_TRUE(c.byteScale);
  const std::array<std::int32_t, 15> expected = {114,  -31,  0, 0,   1,    -1, 127, 127,
                                                 -128, -128, 0, 127, -128, 1,  -1};
  EXPECT_EQ(c.values, expected);
  ToByteScale(c);
  EXPECT_EQ(c.values, expected) << "already in byte scale";
}

TEST(PressureScale, BytesToWordsAndBack) {
  // A default PressureCoefficients is in byte scale, since ToWordScale converts it: 114 × 30 =
  // 3420 and -31 × 30 = -930.
  PressureCoefficients c;
  c.values = {114, 99, 88, 77, 66, 56, 46, 36, 27, 17, 8, 0, -10, -21, -31};
  const auto bytes = c.values;
  ToWordScale(c);
  EXPECT_FALSE(c.byteScale);
  EXPECT_EQ(c.values[0], 3420);
  EXPECT_EQ(c.values[14], -930);
  ToWordScale(c);
  EXPECT_EQ(c.values[0], 3420) << "already in word scale";
  ToByteScale(c);
  EXPECT_EQ(c.values, bytes);
}

// A file may hold any integer under the byte-scale flag.
TEST(PressureScale, HugeBytesSaturate) {
  PressureCoefficients c;
  // 100000000 × 30 is beyond the int32 range, so the result saturates at the limits instead of
  // wrapping.
  c.values.fill(100000000);
  c.values[1] = -100000000;
  ToWordScale(c);
  EXPECT_EQ(c.values[0], std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(c.values[1], std::numeric_limits<std::int32_t>::min());
}
