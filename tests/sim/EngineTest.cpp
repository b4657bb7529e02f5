/*
 * Checks the engine model behind VirtualEcu, observed through the 50-byte live record returned by
 * LiveRecordOf and through parameter reads. It covers the cold idle after a start, warm-up and the
 * change-over to gas, the change-over modes set by the rpm setting and option words, lambda swing
 * for each probe type, operating-time counters, scheduled faults and the serial watch. Simulated
 * time moves only through Advance, and Watch samples the record at fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SimHelpers.h"
#include "unit/LiveRecord.h"

namespace {

constexpr int kSecond = 1000;
constexpr int kMinute = 60 * kSecond;

// Tests the on-gas bit of the live record's status byte.
bool OnGas(const std::vector<std::uint8_t>& record) {
  return (record[live::kStatus] & live::kOnGasBit) != 0;
}

// Advances in steps of `stepMs` for `totalMs`, calling `look` with each live record.
template <typename Look>
void Watch(VirtualEcu& ecu, int totalMs, int stepMs, Look look) {
  // The first sample is taken after one step, not at time 0, and when totalMs is not a multiple of
  // stepMs the last step overshoots; for example, totalMs 250 with stepMs 100 advances 300 ms in
  // total.
  for (int t = 0; t < totalMs; t += stepMs) {
    ecu.Advance(stepMs);
    look(LiveRecordOf(ecu));
  }
}

TEST(Engine, IdlesColdOnPetrolAfterTheStart) {
  VirtualEcu ecu;
  ecu.Advance(10 * kSecond);
  const auto record = LiveRecordOf(ecu);
  EXPECT_EQ(record.size(), 50u);
  EXPECT_NEAR(LiveU16(record, live::kRpm), 1100, 150) << "fast idle while cold";
  EXPECT_FALSE(OnGas(record));
  EXPECT_NEAR(LiveS16(record, live::kMapPressure), 340, 40) << "thousandths of a bar";
  // Raw petrol time times 0.00256 gives milliseconds; for example, raw 1211 is 3.1 ms.
  EXPECT_NEAR(LiveU16(record, live::kPetrolTime) * 0.00256, 3.1, 0.6) << "ms of petrol";
  EXPECT_EQ(LiveU16(record, live::kGasTime), 0);
  EXPECT_NE(record[live::kStatus] & live::kOpenLoopBit, 0) << "the probe is still cold";
  EXPECT_NE(record[live::kStatus] & live::kSynchronisedBit, 0);
}

TEST(Engine, WarmsUpRevsAndChangesOverToGas) {
  VirtualEcu ecu;
  ecu.Advance(kSecond);
  const auto cold = LiveRecordOf(ecu);
  // Parameter 68 counts change-overs, and exactly one more is expected after the watch.
  const int changeOversBefore = ReadScalar(ecu, 68);
  int highestRpm = 0;
  bool gasSeen = false;
  std::vector<std::uint8_t> onGas;
  // Three minutes in 200 ms steps give 900 samples; the rpm is checked only at the first sample on
  // gas.
  Watch(ecu, 3 * kMinute, 200, [&](const std::vector<std::uint8_t>& r) {
    highestRpm = std::max(highestRpm, LiveU16(r, live::kRpm));
    if (OnGas(r) && !gasSeen) {
      gasSeen = true;
      EXPECT_GE(LiveU16(r, live::kRpm), 1600) << "changes over in acceleration past 1600 rpm";
    }
    if (OnGas(r)) onGas = r;
  });
  EXPECT_GT(highestRpm, 2300) << "the driver revs the engine";
  ASSERT_TRUE(gasSeen);
  EXPECT_EQ(ReadScalar(ecu, 68), changeOversBefore + 1);

  ecu.SetDriver(EngineDriver::Idle);
  ecu.Advance(5 * kMinute);
  const auto warm = LiveRecordOf(ecu);
  // The raw temperature bytes fall as the parts warm, so warmer means at least 40 and 20 raw units
  // lower.
  EXPECT_LT(warm[live::kReducerTemp], cold[live::kReducerTemp] - 40) << "reducer warmer";
  EXPECT_LT(warm[live::kGasTemp], cold[live::kGasTemp] - 20) << "gas warmer";
  EXPECT_NEAR(LiveU16(warm, live::kRpm), 830, 60) << "warm idle";
  ASSERT_TRUE(OnGas(warm));
  EXPECT_NEAR(LiveS16(warm, live::kGasPressure), 1100, 30);
  const double petrol = LiveU16(warm, live::kPetrolTime);
  const double gas = LiveU16(warm, live::kGasTime);
  EXPECT_GT(gas, petrol) << "gas time from the k-map and the gas dead time";
  EXPECT_LT(gas, 2 * petrol);
  EXPECT_NEAR(LiveU16(warm, live::kGasTime2), gas, 1) << "no second bank correction";
}

TEST(Engine, ChangeOverFollowsTheConfiguredMode) {
  struct Case {
    const char* what;
    EngineDriver driver;
    std::int32_t rpmSetting;
    int optionWordA;
    bool gas;
  };
  // Each case sets the change-over rpm (528) and option word A of 8963, then checks the fuel after
  // three minutes; 1601 takes the engine past the idle-only threshold of 1600 used in the first
  // case.
  const Case cases[] = {
      {"never past 1600 rpm at idle", EngineDriver::Idle, 1600, 1044, false},
      {"start on gas once warm and after the delay", EngineDriver::Idle, 0, 1044, true},
      {"in deceleration, coming down from revving", EngineDriver::Cycle, 1601, 1044, true},
      {"monofuel", EngineDriver::Idle, 1600, 1044 | 0x100, true},
      {"PC switch commanding gas", EngineDriver::Idle, 1600, 1044 | 0x800 | 0x1000, true},
      {"PC switch commanding petrol", EngineDriver::Cycle, 1600, 1044 | 0x800, false},
  };
  for (const Case& c : cases) {
    VirtualEcuOptions options;
    options.driver = c.driver;
    VirtualEcu ecu(options);
    // Both writes are made before any time passes, so the unit runs the whole three minutes with
    // them.
    ASSERT_EQ(ecu.Write(528, c.rpmSetting), EcuStatus::Ok);
    ASSERT_EQ(ecu.WriteBlock(8963, {c.optionWordA, 1}), EcuStatus::Ok);
    ecu.Advance(3 * kMinute);
    EXPECT_EQ(OnGas(LiveRecordOf(ecu)), c.gas) << c.what;
  }
}

TEST(Engine, LambdaOscillatesInTheProbeRange) {
  struct Case {
    std::int32_t probeType;
    int low, high;  // raw bounds the swing must reach past
  };
  // Each probe type is written to parameter 4, and the raw lambda byte must swing below `low` and
  // above `high`.
  const Case cases[] = {{2, 15, 35}, {40, 40, 200}};
  for (const Case& c : cases) {
    VirtualEcu ecu;
    ASSERT_EQ(ecu.Write(4, c.probeType), EcuStatus::Ok);
    ecu.Advance(2 * kMinute);
    // The start values are the opposite ends of a byte, so the first active sample sets both.
    int lowest = 255, highest = 0;
    Watch(ecu, 4 * kSecond, 100, [&](const std::vector<std::uint8_t>& r) {
      // Samples taken while lambda 1 is inactive are skipped; if it never becomes active, lowest
      // stays 255 and the test fails.
      if ((r[live::kStatus] & live::kLambda1ActiveBit) == 0) return;
      lowest = std::min<int>(lowest, r[live::kLambda1]);
      highest = std::max<int>(highest, r[live::kLambda1]);
    });
    EXPECT_LT(lowest, c.low) << "probe type " << c.probeType;
    EXPECT_GT(highest, c.high) << "probe type " << c.probeType;
  }
}

TEST(Engine, OperatingTimesGrowWithTheFuelInUse) {
  // The petrol unit only idles, which keeps it below the change-over rpm, while the default unit
  // reaches gas.
  VirtualEcuOptions petrolOnly;
  petrolOnly.driver = EngineDriver::Idle;
  VirtualEcu petrol(petrolOnly);
  VirtualEcu gas;
  const int petrolBefore = ReadScalar(petrol, 572);
  const int gasBefore = ReadScalar(gas, 571);
  petrol.Advance(14 * kMinute);
  gas.Advance(16 * kMinute);
  // Fourteen minutes is more than one 12.8-minute unit and less than two, so the count rises by
  // exactly one, and the petrol unit's gas counter keeps its factory 117.
  EXPECT_EQ(ReadScalar(petrol, 572), petrolBefore + 1) << "one unit is 12.8 minutes";
  EXPECT_EQ(ReadScalar(petrol, 571), 117);
  EXPECT_EQ(ReadScalar(gas, 571), gasBefore + 1);

  ASSERT_EQ(gas.Write(571, 0), EcuStatus::Ok);
  EXPECT_EQ(ReadScalar(gas, 571), 0) << "the tool may reset the count";
}

TEST(Engine, FaultsAppearOnScheduleAndPresentOnesComeBack) {
  VirtualEcuOptions options;
  // The first entry, with -1 as its last field, is the fault that lasts; the second ends 10
  // seconds after it appears.
  options.faults = {{kMinute, 0, 0x05, -1}, {kMinute, 10, 0, 10 * kSecond}};
  VirtualEcu ecu(options);
  // Checks just before and just after the one-minute mark: nothing at 59.9 s, and both faults at
  // 60.1 s.
  ecu.Advance(kMinute - 100);
  EXPECT_EQ(ReadOk(ecu, 20765), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  ecu.Advance(200);
  EXPECT_EQ(ReadOk(ecu, 20765), (std::vector<std::int32_t>{0x01, 0x04, 0, 0, 0}));
  EXPECT_EQ(ReadScalar(ecu, 32), 0x05) << "injectors A and C";

  ecu.Advance(20 * kSecond);
  // Writing zeros clears the fault record; 100 ms later only the lasting fault has come back.
  ASSERT_EQ(ecu.WriteBlock(20765, {0, 0, 0, 0, 0}), EcuStatus::Ok);
  ecu.Advance(100);
  EXPECT_EQ(ReadOk(ecu, 20765), (std::vector<std::int32_t>{0x01, 0, 0, 0, 0}))
      << "the lasting fault is seen again, the one that ended stays cleared";
}

TEST(Engine, SerialWatchReadsTheSerialNumber) {
  VirtualEcu ecu;
  std::vector<std::uint8_t> serial;
  // The serial watch returns the serial number as raw bytes, compared here as text; other live
  // codes such as 2 are not held.
  ASSERT_EQ(ecu.ReadLive(VirtualEcu::kSerialWatchCode, serial), EcuStatus::Ok);
  EXPECT_EQ(std::string(serial.begin(), serial.end()), "7Hk2Qz9LmP4xT1vB8nRw");
  EXPECT_EQ(ecu.ReadLive(2, serial), EcuStatus::NotHeld);
}

}  // namespace
