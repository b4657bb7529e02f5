/*
 * Tests DecodeLiveRecord, which turns the live record read from the unit into LiveValues. It
 * scales injection times by the time base in LiveFacts and converts the reducer and gas
 * temperature bytes through that struct's two curves. A fixed part of 19 bytes must be present, or
 * nothing is decoded. The second-bank fields at later offsets are optional and are decoded only
 * when the record reaches them. KnownRecord gives every field a distinct value, so a wrong offset,
 * width, sign or curve shows, and the last test decodes a record encoded by VirtualEcu.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "contracts/ParameterNumbers.h"
#include "link/LiveRecord.h"
#include "link/TemperatureCurves.h"
#include "unit/GasControl.h"
#include "unit/VirtualEcu.h"

namespace {

using datastore::RawToTemperature;
using datastore::ResistanceCurve;
using datastore::TempCurve;
using liverecord::DecodeLiveRecord;
using liverecord::LiveFacts;
using liverecord::LiveValues;

// Offsets from 30 up are never used by the decoder, so they keep kUnusedByte.
constexpr int kRecordSize = 50;
constexpr unsigned kTimeBase = 5000;  // one time unit is 0.005 ms
constexpr std::uint8_t kUnusedByte = 0xEE;

// Two different curves, so that a swapped curve shows.
const TempCurve kReducerCurve = ResistanceCurve(1).value();
// Curve 1 for the reducer and curve 0 for the gas sensor; .value() throws if either number had no
// curve.
const TempCurve kGasCurve = ResistanceCurve(0).value();

LiveFacts Facts(unsigned timeBase = kTimeBase) {
  return {timeBase, kReducerCurve, kGasCurve};
}

// A record with every field set to a distinct value and the unused bytes to kUnusedByte, so
// that a field read at the wrong offset or width shows.
std::vector<std::uint8_t> KnownRecord() {
  std::vector<std::uint8_t> r(kRecordSize, kUnusedByte);
  // Writes bytes in order from offset at; multi-byte fields are little-endian, so {0xD2, 0x04} is
  // 0x04D2 = 1234.
  const auto put = [&r](int at, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) r[static_cast<std::size_t>(at++)] = b;
  };
  put(0, {0xD2, 0x04});   // 1234 rpm
  // Lambda volts are raw × 5 / 255, so 51 gives 1.0 V, 204 gives 4.0 V and 255 gives 5.0 V.
  put(2, {51});           // 1 V
  put(3, {200});          // MAP raw
  put(6, {0xE8, 0x03});   // 1000 units
  put(8, {0xD0, 0x07});   // 2000 units
  // Read as a signed byte: 0x81 is −127.
  put(10, {0x81});        // -127
  put(11, {0x30});        // on gas, lambda 1 active
  put(12, {100});         // reducer raw
  put(13, {170});         // gas level
  // Signed 16-bit: 0xFA24 = 64036, which is 64036 − 65536 = −1500.
  put(14, {0x24, 0xFA});  // -1500
  put(16, {90});          // gas temperature raw
  put(17, {0xF5, 0x03});  // 1013
  put(21, {204});         // 4 V
  put(24, {0xF4, 0x01});  // 500 units
  put(28, {0xFF, 0xFF});  // 65535 units
  return r;
}

std::optional<LiveValues> Decode(const std::vector<std::uint8_t>& record, std::size_t length,
                                 unsigned timeBase = kTimeBase) {
  // first(length) cuts the record to emulate a shorter one; length must not exceed the vector's
  // size.
  return DecodeLiveRecord(std::span(record).first(length), Facts(timeBase));
}

TEST(LiveRecord, FullRecordGivesEveryField) {
  // Guards the swapped-curve check: if both curves gave the same value at raw 100, a swap could
  // not show.
  ASSERT_NE(RawToTemperature(kReducerCurve, 100), RawToTemperature(kGasCurve, 100));
  const auto v = Decode(KnownRecord(), kRecordSize);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rpm, 1234);
  EXPECT_DOUBLE_EQ(v->lambda1Volts, 1.0);
  EXPECT_EQ(v->mapRaw, 200);
  // 1000 units × 0.005 ms = 5.0 ms, and 2000 units give 10.0 ms.
  EXPECT_NEAR(v->gasMs, 5.0, 1e-9);
  EXPECT_NEAR(v->petrolMs, 10.0, 1e-9);
  EXPECT_EQ(v->auxiliary, -127);
  // 0x30 comes through as the raw status byte, which is the two bits set together.
  EXPECT_EQ(v->status, liverecord::kOnGasBit | liverecord::kLambda1ActiveBit);
  ASSERT_TRUE(v->reducerCelsius);
  EXPECT_DOUBLE_EQ(*v->reducerCelsius, RawToTemperature(kReducerCurve, 100));
  EXPECT_EQ(v->gasLevel, 170);
  EXPECT_EQ(v->gasPressureMilliBar, -1500);
  ASSERT_TRUE(v->gasCelsius);
  EXPECT_DOUBLE_EQ(*v->gasCelsius, RawToTemperature(kGasCurve, 90));
  EXPECT_EQ(v->mapPressureMilliBar, 1013);
  EXPECT_EQ(v->lambda2Volts, 4.0);
  ASSERT_TRUE(v->gasMs2 && v->petrolMs2);
  EXPECT_NEAR(*v->gasMs2, 2.5, 1e-9);
  // 500 × 0.005 = 2.5 ms; 65535 shows the field is unsigned, giving 327.675 ms.
  EXPECT_NEAR(*v->petrolMs2, 327.675, 1e-9);
}

// The second bank is decoded only from a record long enough to hold it; the fixed part never
// depends on the length.
TEST(LiveRecord, SecondBankOnlyFromARecordThatReachesIt) {
  struct Case {
    std::size_t length;
    bool lambda2, gas2, petrol2;
  };
  // Lambda 2 at offset 21 needs 22 bytes, the second gas time at 24–25 needs 26, and the second
  // petrol time at 28–29 needs 30.
  const Case cases[] = {
      {19, false, false, false}, {20, false, false, false}, {21, false, false, false},
      {22, true, false, false},  {25, true, false, false},  {26, true, true, false},
      {29, true, true, false},   {30, true, true, true},    {50, true, true, true},
  };
  const auto record = KnownRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const auto v = Decode(record, c.length);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->rpm, 1234);
    EXPECT_EQ(v->mapPressureMilliBar, 1013) << "last field of the fixed part";
    EXPECT_EQ(v->lambda2Volts.has_value(), c.lambda2);
    EXPECT_EQ(v->gasMs2.has_value(), c.gas2);
    EXPECT_EQ(v->petrolMs2.has_value(), c.petrol2);
  }
}

TEST(LiveRecord, RecordShorterThanTheFixedPartGivesNothing) {
  const auto record = KnownRecord();
  // 18 bytes is one short of the fixed part.
  for (std::size_t length : {0u, 1u, 12u, 18u}) {
    EXPECT_FALSE(Decode(record, length)) << length;
  }
}

TEST(LiveRecord, ExtremeBytesKeepTheirSignAndRange) {
  const auto zeros = Decode(std::vector<std::uint8_t>(kRecordSize, 0), kRecordSize);
  ASSERT_TRUE(zeros);
  EXPECT_EQ(zeros->rpm, 0);
  EXPECT_EQ(zeros->gasPressureMilliBar, 0);
  // A raw temperature of 0 gives no value at all, while 0xFF still gives one.
  EXPECT_FALSE(zeros->reducerCelsius) << "raw 0: no sensor";
  EXPECT_FALSE(zeros->gasCelsius);
  EXPECT_EQ(zeros->lambda2Volts, 0.0);

  const auto ones = Decode(std::vector<std::uint8_t>(kRecordSize, 0xFF), kRecordSize);
  ASSERT_TRUE(ones);
  // With every byte 0xFF, unsigned fields reach their maximum and signed ones read as −1.
  EXPECT_EQ(ones->rpm, 65535);
  EXPECT_DOUBLE_EQ(ones->lambda1Volts, 5.0);
  EXPECT_EQ(ones->mapRaw, 255);
  EXPECT_NEAR(ones->gasMs, 327.675, 1e-9);
  EXPECT_EQ(ones->auxiliary, -1);
  EXPECT_EQ(ones->status, 255);
  EXPECT_EQ(ones->gasLevel, 255);
  EXPECT_EQ(ones->gasPressureMilliBar, -1);
  EXPECT_EQ(ones->mapPressureMilliBar, -1);
  EXPECT_TRUE(ones->reducerCelsius && ones->gasCelsius);

  auto edges = KnownRecord();
  // The signed limits: 0x80 is −128, 0x8000 is −32768 and 0x7FFF is 32767.
  edges[10] = 0x80;
  edges[14] = 0x00;
  edges[15] = 0x80;
  edges[17] = 0xFF;
  edges[18] = 0x7F;
  const auto v = Decode(edges, kRecordSize);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->auxiliary, -128);
  EXPECT_EQ(v->gasPressureMilliBar, -32768);
  EXPECT_EQ(v->mapPressureMilliBar, 32767);
}

TEST(LiveRecord, UnknownTimeBaseUsesTheDefault) {
  // A time base of 0 falls back to 2560: 1000 × 2560 × 0.00025 × 0.004 = 2.56 ms.
  const auto v = Decode(KnownRecord(), kRecordSize, 0);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->gasMs, 1000 * 2560 * 0.00025 * 0.004, 1e-9);
}

// The virtual unit encodes its engine state; the decoder must give that state back.
TEST(LiveRecord, DecodesWhatTheVirtualUnitEncodes) {
  VirtualEcu ecu;
  std::vector<std::int32_t> out;
  // The time base and reducer sensor type are read from the unit itself, so the decoder uses the
  // same facts the unit encoded with.
  ASSERT_EQ(ecu.Read(datastore::kParamTimeBase, out), EcuStatus::Ok);
  const auto timeBase = static_cast<unsigned>(out.at(0));
  ASSERT_EQ(ecu.Read(datastore::kParamReducerSensorType, out), EcuStatus::Ok);
  const TempCurve reducerCurve = ResistanceCurve(out.at(0)).value();
  const TempCurve gasCurve = ResistanceCurve(0).value();
  // One raw time unit in ms, used as the tolerance because injection times are stored in whole
  // units.
  const double unitMs = timeBase * 0.00025 * 0.004;

  // Advances the virtual engine one second at a time, for at most 180 seconds, until it runs on
  // gas, so that the gas fields and the on-gas bit are live.
  for (int second = 0; second < 180 && ecu.FuelInUse() != Fuel::Gas; ++second) {
    ecu.Advance(1000);
  }
  ASSERT_EQ(ecu.FuelInUse(), Fuel::Gas);

  std::vector<std::uint8_t> record;
  ASSERT_EQ(ecu.ReadLive(VirtualEcu::kLiveValuesCode, record), EcuStatus::Ok);
  const auto v = DecodeLiveRecord(record, {timeBase, reducerCurve, gasCurve});
  ASSERT_TRUE(v);
  const EngineState& engine = ecu.Engine();
  EXPECT_EQ(v->rpm, std::lround(engine.rpm));
  EXPECT_NEAR(v->petrolMs, engine.petrolMs, unitMs);
  EXPECT_EQ(v->gasPressureMilliBar, std::lround(engine.gasPressureBar * 1000));
  EXPECT_EQ(v->mapPressureMilliBar, std::lround(engine.mapBar * 1000));
  ASSERT_TRUE(v->reducerCelsius && v->gasCelsius);
  // Temperatures pass through a curve both ways, so a small tolerance is allowed.
  EXPECT_NEAR(*v->reducerCelsius, engine.reducerC, 1.5);
  EXPECT_NEAR(*v->gasCelsius, engine.gasC, 1.5);
  EXPECT_NE(v->status & liverecord::kOnGasBit, 0);
  EXPECT_GT(v->gasMs, 0);
  ASSERT_TRUE(v->petrolMs2);
  EXPECT_NEAR(*v->petrolMs2, engine.petrolMs, unitMs);
}

}  // namespace
