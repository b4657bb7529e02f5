// GetValue/SetValue/GetVectorValue/SetVectorValue: the code tables, their conversions and the
// getters that read the unit first.

#include <cmath>

#include "support/DataStoreFixture.h"

namespace {

using DataCodeValues = DataStoreFixture;

// Each case converts a value to its code's raw number. The raw number must be both the first
// exchange sent and what the image holds. For example, 2.36 in tenths is 23.6, which truncates to
// 23, while 0.05 in fiftieths is 2.5, which rounds up to 3.
TEST_F(DataCodeValues, SetValueSendsTheRawValueOfItsCode) {
  struct Case {
    int code;
    double value;
    std::int32_t raw;
  };
  const Case cases[] = {
      {56, 2.36, 23},  // tenths truncate after multiplying
      {54, 1.0, 50},   // fiftieths
      {109, 0.05, 3},  // fiftieths round: 2.5 + 0.5
      {52, 4, 3},      // cylinders
      {5, 0.55, 28},   // volt
      {72, 0.1, 5},        {71, 4.9, 250},      {536, 12.0, 4687},  // time at base 2560
      {585, 5.5, 2148},    {571, 12.8, 1},                  // long time: 12.8 ms units at base 2560
      {587, 1599.5, 1600}, {587, 1599.4, 1599}, {4, 3, 4},  // list position
      {26, 189, 189},      {1140, -3.9, -3},                // plain truncates toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Clearing the exchanges per case keeps front() pointing at this case's write.
    Reset();
    EXPECT_EQ(data().SetValue(c.code, c.value), 1);
    EXPECT_EQ(link_.Exchanges().front(),
              "Write " + std::to_string(c.code) + " " + std::to_string(c.raw));
    EXPECT_EQ(data().Image().Get(c.code), c.raw);
  }
}

// Cylinders raw 3 reads as 4. List code 4 maps raw 66 to position 0, and raw 7 is in no list,
// giving -1. Code 20 finds 0x48 at position 6 with bit 6 ignored.
TEST_F(DataCodeValues, GetValueConvertsTheStoredRawValue) {
  struct Case {
    int code;
    std::int32_t raw;
    double value;
  };
  const Case cases[] = {
      {52, 3, 4},          {56, 23, 2.3},  {54, 50, 1.0},     {5, 255, 5.0},
      {536, 781, 1.99936}, {572, 1, 12.8}, {528, 2001, 2000}, {4, 66, 0},
      {4, 7, -1},          {20, 0x48, 6},  {20, 9, -1},       {171, 17, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Image and unit hold the same raw value, so the result is the same whether GetValue reads the
    // unit first or only the image.
    Preset(c.code, 0, c.raw);
    link_.SetUnitScalar(c.code, c.raw);
    EXPECT_NEAR(data().GetValue(c.code), c.value, 1e-9);
  }
}

// Position 6 of code 20 is list entry 8. OR-ing in bit 6 of the previous raw 0x41 gives 0x48,
// whereas code 4 stores a bare 40.
TEST_F(DataCodeValues, ListCodesKeepOrDropBit6) {
  Preset(20, 0, 0x41);
  EXPECT_EQ(data().SetValue(20, 6), 1);
  EXPECT_EQ(data().Image().Get(20), 0x48) << "entry 8 with the previous bit 6";
  Preset(4, 0, 0x42);
  EXPECT_EQ(data().SetValue(4, 1), 1);
  EXPECT_EQ(data().Image().Get(4), 40) << "code 4 does not keep bit 6";

  // An out-of-list position or -1 returns 0 and sends nothing.
  Reset();
  EXPECT_EQ(data().SetValue(4, 6), 0) << "a position beyond the list has no raw value";
  EXPECT_EQ(data().SetValue(20, -1), 0);
  EXPECT_TRUE(link_.Exchanges().empty());
}

// The low bit of 528 carries the mode. With 1601 stored, 1801 stays odd. With 1600 stored, 1801 is
// made even as 1800.
TEST_F(DataCodeValues, ChangeOverRpmKeepsTheModeBit) {
  Preset(528, 0, 1601);
  EXPECT_EQ(data().SetValue(528, 1801), 1);
  EXPECT_EQ(data().Image().Get(528), 1801) << "rpm made even, mode bit 1 kept";
  Preset(528, 0, 1600);
  EXPECT_EQ(data().SetValue(528, 1801), 1);
  EXPECT_EQ(data().Image().Get(528), 1800);
}

// Each expected value is a field of 189 = 1011 1101: the low three bits 101 = 5, bits 3-4 11 = 3,
// bit 5 = 1 and bit 7 = 1.
TEST_F(DataCodeValues, BitFieldsOfParameter26) {
  Preset(26, 0, 189);  // 1011 1101
  EXPECT_EQ(data().GetValue(50331674), 5);
  EXPECT_EQ(data().GetValue(36700186), 3);
  EXPECT_EQ(data().GetValue(22020122), 1);
  EXPECT_EQ(data().GetValue(24117274), 1);
  EXPECT_EQ(data().GetCode26Bit0(), 1);

  // Clearing bits 3-4 gives 189 - 24 = 165.
  EXPECT_EQ(data().SetValue(36700186, 0), 1);
  EXPECT_EQ(link_.Exchanges().front(), "Write 26 165") << "sent as parameter 26";
  EXPECT_EQ(data().Image().Get(26), 165);
  // Writing 9 = 1001 into the three-bit field keeps only 001, so 165 becomes 161.
  EXPECT_EQ(data().SetValue(50331674, 9), 1) << "a value wider than the field is cut to it";
  EXPECT_EQ(data().Image().Get(26), 161);
  EXPECT_EQ(data().GetValue(26 + (4 << 24)), 800000) << "only the four codes in use";
}

// Selecting the curves first fixes the conversion. 25 degrees on code 15 is raw 127 and reads back
// as 25, and -100 on code 144 lands on 255.
TEST_F(DataCodeValues, TemperatureCodesUseTheirCurves) {
  data().SelectTempRidCurve(0);
  data().SelectTempMotCurve(false);
  EXPECT_EQ(data().SetValue(15, 25), 1);
  EXPECT_EQ(data().Image().Get(15), 127);
  EXPECT_DOUBLE_EQ(data().GetValue(15), 25);
  EXPECT_EQ(data().SetValue(144, -100), 1);
  EXPECT_EQ(data().Image().Get(144), 255);
}

// Vector reads carry count * 4096 + 256 + parameter. Two elements of 148 give 8192 + 256 + 148 =
// 8596, and five of 29 give 20765. Code 571 raw 10 at 12.8 per unit reads as 128.
TEST_F(DataCodeValues, ReadFirstGettersFetchTheUnitAndKeepTheImageWhenRefused) {
  link_.SetUnitScalar(67, 412);
  link_.SetUnitScalar(571, 10);
  link_.SetUnitVector(148, {0x21, 0x05});
  link_.SetUnitVector(29, {1, 2, 3, 4, 5});
  EXPECT_EQ(data().GetValue(67), 412);
  EXPECT_NEAR(data().GetValue(571), 128.0, 1e-9);
  EXPECT_EQ(data().GetInjectorType(1), 0x05);
  EXPECT_EQ(data().GetDiagCounter(3, 1), 4);
  EXPECT_EQ(link_.Exchanges(),
            (std::vector<std::string>{"Read 67", "Read 571", "Read 8596", "Read 20765"}));

  // Once reads are refused, the getters must fall back on the values last fetched, here 412 and
  // element 3 of {1, 2, 3, 4, 5}.
  link_.ClearCalls();
  link_.SetUnitScalar(67, 999);
  link_.Refuse("Read");
  EXPECT_EQ(data().GetValue(67), 412) << "refused: the last value read stays";
  EXPECT_EQ(data().GetDiagCounter(3, 1), 4);
  link_.ClearCalls();
  // Diagnostic table 2 comes from element 3 of 28 in the image without any exchange. Code 68 still
  // reads the unit, which answers 0.
  Preset(28, 3, 8);
  EXPECT_EQ(data().GetDiagCounter(3, 2), 8) << "table 2 reads the image only";
  EXPECT_EQ(data().GetValue(68), 0);
  EXPECT_EQ(link_.Exchanges(), std::vector<std::string>{"Read 68"});
}

// SetVectorValue sends "WriteElement code index raw" and stores the raw value. GetVectorValue must
// recover the value within 0.01, for example 2.5 on code 170 as raw 128.
TEST_F(DataCodeValues, VectorCodes) {
  struct Case {
    int code;
    int index;
    double value;
    std::int32_t raw;
  };
  const Case cases[] = {
      {25, 9, 7, 7},        {151, 2, 5, 5},       {170, 1, 2.5, 128}, {586, 0, 3.0, 1172},
      {665, 9, 1, 1},       {666, 0, 0.2, 78},    {667, 2, 1.3, 508}, {672, 3, 30.0, 11719},
      {673, 1, 8500, 8500}, {1182, 11, -12, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Reset();
    EXPECT_EQ(data().SetVectorValue(c.code, c.index, c.value), 1);
    EXPECT_EQ(link_.Exchanges().front(), "WriteElement " + std::to_string(c.code) + " " +
                                             std::to_string(c.index) + " " + std::to_string(c.raw));
    EXPECT_EQ(data().Image().Get(c.code, c.index), c.raw);
    EXPECT_NEAR(data().GetVectorValue(c.code, c.index), c.value, 0.01);
  }
}

// Out-of-range values clamp to the int32 limits, and NaN stores 0. The call still reports 1 in
// each case.
TEST_F(DataCodeValues, AbsurdValuesSaturateInsteadOfOverflowing) {
  EXPECT_EQ(data().SetValue(54, 1e30), 1);
  EXPECT_EQ(data().Image().Get(54), 2147483647);
  EXPECT_EQ(data().SetValue(536, -1e30), 1);
  EXPECT_EQ(data().Image().Get(536), -2147483647 - 1);
  EXPECT_EQ(data().SetValue(6, std::nan("")), 1);
  EXPECT_EQ(data().Image().Get(6), 0);
}

// Until code 633 holds a nonzero base, 2560 is used. Doubling the base to 5120 turns 12.0 into
// 2344 instead of 4687.
TEST_F(DataCodeValues, TimeBaseOfTheUnitScalesEveryTimeValue) {
  EXPECT_EQ(data().GetTimeUnit(), 2560u) << "assumed until the unit's is known";
  Preset(633, 0, 5120);
  EXPECT_EQ(data().SetValue(536, 12.0), 1);
  EXPECT_EQ(data().Image().Get(536), 2344);
  Preset(633, 0, 0);
  EXPECT_EQ(data().SetValue(536, 12.0), 1) << "a base of 0 counts as unknown";
  EXPECT_EQ(data().Image().Get(536), 4687);
}

}  // namespace
