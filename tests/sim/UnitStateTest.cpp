/*
 * Checks VirtualEcu state for a fresh and a configured unit, and the identity bytes and defaults
 * derived from VirtualEcuOptions. It also checks how the pressure table layout depends on the
 * firmware major, and the k-map size command and its malformed requests. A final test checks the
 * restart window after command 18, during which only the state and the identity answer.
 */
#include <gtest/gtest.h>

#include "SimHelpers.h"

namespace {

TEST(UnitState, FreshAndConfiguredUnits) {
  struct Case {
    bool fresh;
    int notConfigured;
    std::string serial;
    int certified;
    std::string title;
    int gasTime;
  };
  // A fresh unit reports bit 0 of parameter 1 set, the placeholder serial text, no certified bit,
  // an empty title and 0 in parameter 571. A configured unit reports the opposite.
  const Case cases[] = {
      {true, 1, "SerialNumberNotInEcu", 0, "", 0},
      {false, 0, "7Hk2Qz9LmP4xT1vB8nRw", 0x80, "Demo installation", 117},
  };
  for (const Case& c : cases) {
    VirtualEcuOptions options;
    options.fresh = c.fresh;
    VirtualEcu ecu(options);
    EXPECT_EQ(ReadScalar(ecu, 1) & 1, c.notConfigured);
    EXPECT_EQ(TextOf(ReadOk(ecu, VirtualEcu::kSerialWatchCode)), c.serial);
    const auto record = ReadOk(ecu, 123189);
    // Certification is bit 0x80 of the record's element 0.
    EXPECT_EQ(record[0] & 0x80, c.certified);
    EXPECT_EQ(TextOf(record, 2), c.title);
    EXPECT_EQ(ReadScalar(ecu, 571), c.gasTime);
    EXPECT_EQ(ReadScalar(ecu, 2), VirtualEcu::kReadyState);
    EXPECT_TRUE(ecu.IsReady());
  }
}

TEST(UnitState, IdentityAndVariantsFollowTheOptions) {
  VirtualEcuOptions family;
  family.model = 3;
  family.subModel = 38;
  family.customerCode = 12;
  family.firmwareMajor = 3;
  family.firmwareMinor = 9;
  family.minimumToolVersion = 257;
  family.recommendedToolVersion = 258;
  VirtualEcu ecu(family);
  // From these options the order is customer code, model, minor, major, subModel: 12, 3, 9, 3, 38.
  EXPECT_EQ(ecu.Identity(), (std::array<std::uint8_t, 5>{12, 3, 9, 3, 38}));
  EXPECT_EQ(ReadScalar(ecu, 588), 257);
  EXPECT_EQ(ReadScalar(ecu, 603), 258);
  EXPECT_EQ(ReadScalar(ecu, 52), 5) << "a 5-6-8 cylinder model comes set for six cylinders";
  EXPECT_EQ(ReadScalar(ecu, 633), 2560);
}

TEST(UnitState, PressureTableFollowsTheFirmware) {
  struct Case {
    int major;
    int width;
    int held, missing;
  };
  // Firmware 3 holds a width-1 table with the block at 1148. Firmware 4 holds width 2 with the
  // block at 1660. The other base answers NotHeld.
  const Case cases[] = {{3, 1, 1148, 1660}, {4, 2, 1660, 1148}};
  for (const Case& c : cases) {
    VirtualEcuOptions options;
    options.firmwareMajor = c.major;
    VirtualEcu ecu(options);
    EXPECT_EQ(ReadElementOk(ecu, 124, 1), c.width);
    std::vector<std::int32_t> out;
    EXPECT_EQ(ecu.Read(DataCode::Block(c.held, 15), out), EcuStatus::Ok) << c.held;
    EXPECT_EQ(ecu.Read(DataCode::Block(c.missing, 15), out), EcuStatus::NotHeld) << c.missing;
  }
}

TEST(UnitState, KMapSizeCommand) {
  struct Case {
    int rows, columns;
    std::vector<std::uint8_t> reply;
  };
  // The reply gives columns before rows: 13 rows by 12 columns answers {12, 13}.
  const Case cases[] = {{13, 12, {12, 13}}, {10, 9, {9, 10}}};
  for (const Case& c : cases) {
    VirtualEcuOptions options;
    options.kmapRows = c.rows;
    options.kmapColumns = c.columns;
    VirtualEcu ecu(options);
    std::vector<std::uint8_t> reply;
    EXPECT_EQ(RunCommand(ecu, VirtualEcu::kCommandKMapSize, reply, {84, 0}), EcuStatus::Ok);
    EXPECT_EQ(reply, c.reply);
    std::vector<std::int32_t> row;
    // The last row, rows - 1, is readable, so the block sizes follow the configured map.
    EXPECT_EQ(ecu.ReadElement(DataCode::Block(84, c.columns), c.rows - 1, row), EcuStatus::Ok);
    EXPECT_EQ(ecu.Read(DataCode::Block(1591, c.rows - 1), row), EcuStatus::Ok);
  }
  VirtualEcu ecu;
  std::vector<std::uint8_t> reply;
  // Both a request naming a table other than 84 and an empty request are refused, as is the
  // unknown command 99.
  EXPECT_EQ(RunCommand(ecu, VirtualEcu::kCommandKMapSize, reply, {85}), EcuStatus::BadRequest);
  EXPECT_EQ(RunCommand(ecu, VirtualEcu::kCommandKMapSize, reply, {}), EcuStatus::BadRequest);
  EXPECT_EQ(RunCommand(ecu, 99, reply), EcuStatus::BadRequest);
}

TEST(UnitState, RestartByCommand18) {
  VirtualEcuOptions options;
  options.restartMs = 3000;
  VirtualEcu ecu(options);
  std::vector<std::uint8_t> reply;
  ASSERT_EQ(RunCommand(ecu, VirtualEcu::kCommandOpenSession, reply), EcuStatus::Ok);
  EXPECT_TRUE(ecu.SessionOpen());
  EXPECT_FALSE(ecu.TakeRestartRequest());

  ASSERT_EQ(RunCommand(ecu, VirtualEcu::kCommandRestart, reply), EcuStatus::Ok);
  EXPECT_TRUE(ecu.TakeRestartRequest());
  // TakeRestartRequest clears the flag, so a second call returns false.
  EXPECT_FALSE(ecu.TakeRestartRequest()) << "reported once";
  EXPECT_FALSE(ecu.SessionOpen());

  std::vector<std::int32_t> out;
  // Advance adds up: 0, then 1000, then 1900 makes 2900 ms, still short of the 3000 ms restart.
  for (const int ms : {0, 1000, 1900}) {
    ecu.Advance(ms);
    EXPECT_FALSE(ecu.IsReady());
    EXPECT_EQ(ReadScalar(ecu, 2), 0) << "the state stays readable while restarting";
    EXPECT_EQ(ecu.Read(1, out), EcuStatus::NotReady);
    EXPECT_EQ(ecu.Write(528, 1800), EcuStatus::NotReady);
    EXPECT_EQ(RunCommand(ecu, VirtualEcu::kCommandCalibrationStatus, reply), EcuStatus::NotReady);
  }
  EXPECT_EQ(ecu.Identity()[1], 30) << "the identity answers throughout";
  // The extra 100 ms reaches exactly 3000, and the unit is ready.
  ecu.Advance(100);
  EXPECT_TRUE(ecu.IsReady());
  EXPECT_EQ(ReadScalar(ecu, 2), VirtualEcu::kReadyState);
  EXPECT_EQ(ecu.Read(1, out), EcuStatus::Ok);
}

}  // namespace
