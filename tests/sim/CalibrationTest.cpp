/*
 * Drives the calibration procedure of VirtualEcu through its command interface. Start sends the
 * start command, Status polls a two-byte reply of step and flags, and Advance moves simulated
 * time, so each check follows some Advance. A full run on a warm engine walks steps 0 to 12, runs
 * on petrol for steps 3 to 5 and on gas for 6 to 10, holds the engine near 2800 rpm and changes
 * the k-map. Unmet conditions raise flags and freeze the step. Further tests cover abort, a new
 * start after an error, and the options that make calibration quick or force flags.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "SimHelpers.h"

namespace {

// Simulated time is in milliseconds, and the tests poll every 200 ms.
constexpr int kMinuteMs = 60000;
constexpr int kPollMs = 200;

// Uses EXPECT rather than ASSERT because ASSERT cannot return from a function that yields a value;
// reply.at throws if the reply is shorter than two bytes, so the test fails instead of reading out
// of range.
std::array<std::uint8_t, 2> Status(VirtualEcu& ecu) {
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(RunCommand(ecu, VirtualEcu::kCommandCalibrationStatus, reply, {'0', '0'}),
            EcuStatus::Ok);
  EXPECT_EQ(reply.size(), 2u);
  return {reply.at(0), reply.at(1)};
}

// An ASSERT in a void helper ends only the helper, so a failed start does not by itself stop the
// calling test.
void Start(VirtualEcu& ecu) {
  std::vector<std::uint8_t> reply;
  ASSERT_EQ(RunCommand(ecu, VirtualEcu::kCommandCalibrationStart, reply, {'0', '0'}),
            EcuStatus::Ok);
}

// Mean of the first 12 rows and 6 columns of the k-map, as the tool shows it after a calibration.
int KMean(VirtualEcu& ecu) {
  // The sum covers 12 x 6 = 72 cells and is divided with integer truncation; for example, a sum of
  // 8650 gives 120.
  int sum = 0;
  for (int r = 0; r < 12; ++r) {
    std::vector<std::int32_t> row;
    EXPECT_EQ(ecu.ReadElement(DataCode::Block(84, 12), r, row), EcuStatus::Ok);
    for (int c = 0; c < 6; ++c) sum += row[static_cast<std::size_t>(c)];
  }
  return sum / 72;
}

TEST(Calibration, RunsThroughEveryStepOnAWarmEngine) {
  VirtualEcu ecu;
  // Twenty simulated minutes warm the engine before the start.
  ecu.Advance(20 * kMinuteMs);
  const int meanBefore = KMean(ecu);
  Start(ecu);

  std::map<int, std::set<Fuel>> fuelByStep;
  std::set<int> rpmAtSpeedSteps;
  int last = -1;
  // Polls for at most two simulated minutes and stops early once step 12 is seen. Each poll
  // records the fuel used at the current step and, for steps 3 to 10, the rpm in hundreds.
  for (int t = 0; t < 2 * kMinuteMs && last != 12; t += kPollMs) {
    ecu.Advance(kPollMs);
    const auto [step, flags] = Status(ecu);
    ASSERT_EQ(flags, 0) << "at step " << int(step);
    ASSERT_GE(step, last) << "a warm engine held at speed never falls back";
    last = step;
    fuelByStep[step].insert(ecu.FuelInUse());
    // Truncating to hundreds keeps the set small; 2834 rpm is stored as 28.
    if (step >= 3 && step <= 10) rpmAtSpeedSteps.insert(static_cast<int>(ecu.Engine().rpm) / 100);
  }
  ASSERT_EQ(last, 12);
  // Every step from 0 to 12 must be seen at least once, so no step may pass entirely between two
  // 200 ms polls.
  for (int step = 0; step <= 12; ++step) EXPECT_TRUE(fuelByStep.count(step)) << "step " << step;
  for (int step : {3, 4, 5}) EXPECT_EQ(fuelByStep[step], std::set<Fuel>{Fuel::Petrol}) << step;
  for (int step : {6, 7, 8, 9, 10}) EXPECT_EQ(fuelByStep[step], std::set<Fuel>{Fuel::Gas}) << step;
  for (int hundreds : rpmAtSpeedSteps) {
    // The tolerance is inclusive, so buckets 25 to 31 (2500 to 3100 rpm) pass.
    EXPECT_NEAR(hundreds * 100, 2800, 300) << "held at the calibration speed of parameter 662";
  }

  EXPECT_NE(KMean(ecu), meanBefore);
  // After calibration the map mean lies within 2 of the engine model's ideal coefficient.
  EXPECT_NEAR(KMean(ecu), EngineModel::kIdealCoefficient, 2);
  EXPECT_EQ(ReadOk(ecu, 123189)[0] & 0x80, 0) << "a calibrated map is no longer the certified one";
  ecu.Advance(10000);
  EXPECT_EQ(Status(ecu)[0], 12) << "waits at the last step for the restart";

  std::vector<std::uint8_t> reply;
  ASSERT_EQ(RunCommand(ecu, VirtualEcu::kCommandRestart, reply), EcuStatus::Ok);
  EXPECT_TRUE(ecu.TakeRestartRequest());
}

TEST(Calibration, RaisesTheFlagsOfUnmetConditions) {
  struct Case {
    const char* what;
    EngineDriver driver;
    int warmUpMs;
    bool fresh;
    bool monofuel;
    std::uint8_t flags;
  };
  // Flag bytes are compared whole, so each case also rules out any extra flag.
  const Case cases[] = {
      {"ignition off", EngineDriver::KeyOff, 0, false, false, 0x0C},
      {"engine not started", EngineDriver::KeyOn, 0, false, false, 0x08},
      {"cold engine", EngineDriver::Idle, 5000, false, false, 0x03},
      {"not configured", EngineDriver::Idle, 20 * kMinuteMs, true, false, 0x10},
      {"monofuel", EngineDriver::Idle, 20 * kMinuteMs, false, true, 0x20},
  };
  for (const Case& c : cases) {
    VirtualEcuOptions options;
    options.driver = c.driver;
    options.fresh = c.fresh;
    VirtualEcu ecu(options);
    if (c.monofuel) {
      // Setting 0x100 in option word A makes the unit monofuel, the same setting the engine tests
      // use for their monofuel case.
      ASSERT_EQ(ecu.WriteBlock(8963, {1044 | 0x100, 1}), EcuStatus::Ok);
    }
    ecu.Advance(c.warmUpMs);
    Start(ecu);
    ecu.Advance(3000);
    const auto [step, flags] = Status(ecu);
    EXPECT_EQ(flags, c.flags) << c.what;
    // A failing calibration stops at step 0 or 1, and three more seconds leave its step unchanged.
    EXPECT_LE(step, 1) << c.what;
    ecu.Advance(3000);
    EXPECT_EQ(Status(ecu)[0], step) << c.what << ": a failed calibration stays where it stopped";
  }
}

TEST(Calibration, AbortAndRestartAfterAnError) {
  VirtualEcuOptions options;
  options.driver = EngineDriver::KeyOn;
  VirtualEcu ecu(options);
  // With the key on and the engine not running, one poll after the start is enough to see flag
  // 0x08.
  Start(ecu);
  ecu.Advance(kPollMs);
  EXPECT_EQ(Status(ecu)[1], 0x08);

  // Only after the driver idles and the engine warms does the new start succeed, reaching step 2
  // four seconds later.
  ecu.SetDriver(EngineDriver::Idle);
  ecu.Advance(20 * kMinuteMs);
  Start(ecu);
  ecu.Advance(4000);
  EXPECT_EQ(Status(ecu), (std::array<std::uint8_t, 2>{2, 0})) << "a new start clears the flags";
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(RunCommand(ecu, VirtualEcu::kCommandOpenSession, reply), EcuStatus::Refused)
      << "no configuration session while calibrating";

  // After the abort and 20 seconds, both status bytes are back at zero and the engine has returned
  // to idle.
  ASSERT_EQ(RunCommand(ecu, VirtualEcu::kCommandCalibrationAbort, reply, {'0', '0'}),
            EcuStatus::Ok);
  ecu.Advance(20000);
  EXPECT_EQ(Status(ecu), (std::array<std::uint8_t, 2>{0, 0}));
  EXPECT_LT(ecu.Engine().rpm, 1200) << "the engine is back at idle once nobody holds it";
}

// What ecusim offers the tool's tests: a warm engine at once, short steps, flags on request.
TEST(Calibration, AWarmUnitWithShortStepsCompletesInSecondsAndFailsWithTheFlagsAskedFor) {
  VirtualEcuOptions options;
  options.driver = EngineDriver::Idle;
  // warmEngine skips the warm-up, and calibrationStepMs shortens each step; the loop gives up
  // after 10 simulated seconds.
  options.warmEngine = true;
  options.calibrationStepMs = 100;
  VirtualEcu quick(options);
  quick.Advance(3000);  // the engine starts
  Start(quick);
  int elapsedMs = 0;
  while (Status(quick)[0] != 12 && elapsedMs < 10000) {
    // Status runs the status command twice in each pass, once in the loop condition and once here.
    ASSERT_EQ(Status(quick)[1], 0) << "at " << elapsedMs << " ms";
    quick.Advance(kPollMs);
    elapsedMs += kPollMs;
  }
  EXPECT_EQ(Status(quick)[0], 12);

  // The same quick options are reused, so this unit differs only in the forced flags 0xC0, which
  // stop it at step 1 after one second.
  options.calibrationFlags = 0xC0;
  VirtualEcu failing(options);
  failing.Advance(3000);
  Start(failing);
  failing.Advance(1000);
  EXPECT_EQ(Status(failing), (std::array<std::uint8_t, 2>{1, 0xC0}));
}

}  // namespace
