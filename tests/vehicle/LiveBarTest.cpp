/*
 * Hand-built live records go through DecodeLiveRecord and MakeLiveBarFrame, and the tests check
 * the strings and colours the bar shows: units and decimal separators per locale, n.d. for zero or
 * too-small values, fuel and loop flags from the status byte, lambda labels from the probe facts
 * and the MAP sensor label from two parameters. A LiveBar object keeps earlier values across Tick
 * calls, which one test relies on. The last tests take the texts from a translator and the facts
 * from a data store.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdint>
#include <vector>

#include "contracts/ParameterNumbers.h"
#include "l10n/Translator.h"
#include "link/LiveRecord.h"
#include "link/TemperatureCurves.h"
#include "support/DataStoreFixture.h"
#include "support/TestLocales.h"
#include "vehicle/common/LiveBar.h"

namespace {

using liverecord::LiveValues;
using vehicle::BarColour;
using vehicle::LambdaLabel;
using vehicle::LiveBar;
using vehicle::LiveBarFacts;
using vehicle::LiveBarFrame;
using vehicle::LiveBarTexts;
using vehicle::MakeLiveBarFrame;

constexpr unsigned kTimeBase = 5000;  // one time unit is 0.005 ms
// Bytes of a record with both banks; Record fills offsets up to 29.
constexpr std::size_t kFullRecord = 30;
constexpr std::size_t kShortRecord = 19;  // ends before the second bank

// Reducer and gas temperatures use different curves, 1 and 0, so a swap between them shows in the
// first test.
const datastore::TempCurve kReducerCurve = datastore::ResistanceCurve(1).value();
const datastore::TempCurve kGasCurve = datastore::ResistanceCurve(0).value();

// Low byte first: 1234 is 0x04D2, so 0xD2 goes to r[at] and 0x04 to r[at + 1].
void Put16(std::vector<std::uint8_t>& r, int at, int value) {
  r[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value & 0xFF);
  r[static_cast<std::size_t>(at) + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Engine at 1234 rpm on gas, lambda 1 at 1 V, bank 1 times 5 ms and 10 ms, both pressures
// 1.5 bar; bank 2 at 4 V, 2.5 ms and 7.5 ms.
std::vector<std::uint8_t> Record() {
  std::vector<std::uint8_t> r(kFullRecord, 0);
  Put16(r, 0, 1234);
  // Lambda 1 raw at 51 counts per volt, so 51 reads 1,00 V.
  r[2] = 51;
  // Times count 0.005 ms units: 1000 gives 5,00 ms on gas, and 2000 at offset 8 gives 10,00 on
  // petrol.
  Put16(r, 6, 1000);
  Put16(r, 8, 2000);
  r[11] = liverecord::kOnGasBit;
  r[12] = 100;
  // Level byte, shown as the plain number 170.
  r[13] = 170;
  // Thousandths of a bar: 1500 gives 1,50 bar, here for gas and at offset 17 for the MAP pressure.
  Put16(r, 14, 1500);
  r[16] = 90;
  Put16(r, 17, 1500);
  // Lambda 2 raw: 204 / 51 gives 4,00 V.
  r[21] = 204;
  // Bank 2 times: 500 × 0.005 gives 2,50 ms on gas, and 1500 at offset 28 gives 7,50 ms on petrol.
  Put16(r, 24, 500);
  Put16(r, 28, 1500);
  return r;
}

// Decodes only the first length bytes, so a short length leaves later fields out; value() needs
// the decode to succeed.
LiveValues Decode(const std::vector<std::uint8_t>& record, std::size_t length = kFullRecord) {
  const liverecord::LiveFacts facts{kTimeBase, kReducerCurve, kGasCurve};
  return liverecord::DecodeLiveRecord(std::span(record).first(length), facts).value();
}

// Two probes with probe 2 enabled, the least the bank 2 values need to appear.
LiveBarFacts TwoProbes() {
  LiveBarFacts facts;
  facts.twoProbes = true;
  facts.probeEnabled[1] = true;
  return facts;
}

TEST(LiveBar, FrameShowsEveryValueWithItsUnitInTheUsersLocale) {
  const LiveBarFrame frame = MakeLiveBarFrame(Decode(Record()), {}, LiveBarTexts{}, kItalianLocale);
  EXPECT_EQ(frame.rpm, "1234 rpm");
  EXPECT_EQ(frame.gasMs, "5,00");
  EXPECT_EQ(frame.petrolMs, "10,00");
  EXPECT_EQ(frame.lambda1, "1,00 V");
  EXPECT_EQ(frame.level, "170");
  EXPECT_EQ(frame.gasPressure, "1,50 bar");
  // The expected temperatures come from the same curves the decoder uses, and ASSERT_NE makes sure
  // they differ so a swapped reducer and gas reading fails.
  const int reducer = static_cast<int>(datastore::RawToTemperature(kReducerCurve, 100));
  const int gas = static_cast<int>(datastore::RawToTemperature(kGasCurve, 90));
  ASSERT_NE(reducer, gas);
  EXPECT_EQ(frame.reducerTemp, QString::number(reducer) + " °C");
  EXPECT_EQ(frame.gasTemp, QString::number(gas) + " °C");
  EXPECT_EQ(frame.fuel, "GAS");
  EXPECT_EQ(frame.fuelColour, BarColour::Blue);
  EXPECT_EQ(frame.markerColour, BarColour::Blue);
  EXPECT_FALSE(frame.cutoffShown);
  EXPECT_FALSE(frame.openLoopShown);

  const LiveBarFrame english =
      MakeLiveBarFrame(Decode(Record()), {}, LiveBarTexts{}, kEnglishLocale);
  EXPECT_EQ(english.gasMs, "5.00");
  EXPECT_EQ(english.lambda1, "1.00 V");
}

// 12345 thousandths is 12.345 bar, shown as 12,34 because it is truncated, and -12345 as -12,34; 9
// is below a hundredth and shows n.d. like 0, while 10 gives the smallest shown value, 0,01.
TEST(LiveBar, PressuresInHundredthsOfABarTruncatedAndZeroNotAvailable) {
  struct Case {
    int raw;  // thousandths of a bar
    const char* italian;
  } const cases[] = {
      {12345, "12,34 bar"},   {0, "n.d."},      {9, "n.d."},  // below a hundredth
      {-12345, "-12,34 bar"}, {10, "0,01 bar"}, {30000, "30,00 bar"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> r = Record();
    Put16(r, 14, c.raw);
    Put16(r, 17, c.raw);
    const LiveBarFrame frame = MakeLiveBarFrame(Decode(r), {}, LiveBarTexts{}, kItalianLocale);
    EXPECT_EQ(frame.gasPressure, c.italian) << c.raw;
    EXPECT_EQ(frame.mapPressure, c.italian) << c.raw;
  }
}

// A zero byte shows n.d. instead of whatever the curve would give for 0.
TEST(LiveBar, TemperatureByteZeroIsNotAvailable) {
  std::vector<std::uint8_t> r = Record();
  r[12] = 0;
  r[16] = 0;
  const LiveBarFrame frame = MakeLiveBarFrame(Decode(r), {}, LiveBarTexts{}, kItalianLocale);
  EXPECT_EQ(frame.reducerTemp, "n.d.");
  EXPECT_EQ(frame.gasTemp, "n.d.");
}

// No bits means petrol in red; the cutoff bit alone shows cutoff and still petrol; open loop with
// the on-gas bit shows GAS in blue, and in each case the marker takes the fuel colour.
TEST(LiveBar, StatusBitsGiveCutoffOpenLoopAndFuel) {
  struct Case {
    int status;
    bool cutoff;
    bool openLoop;
    const char* fuel;
    BarColour colour;
  } const cases[] = {
      {0, false, false, "BENZINA", BarColour::Red},
      {liverecord::kCutoffBit, true, false, "BENZINA", BarColour::Red},
      {liverecord::kOpenLoopBit | liverecord::kOnGasBit, false, true, "GAS", BarColour::Blue},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> r = Record();
    r[11] = static_cast<std::uint8_t>(c.status);
    const LiveBarFrame frame = MakeLiveBarFrame(Decode(r), {}, LiveBarTexts{}, kItalianLocale);
    EXPECT_EQ(frame.cutoffShown, c.cutoff) << c.status;
    EXPECT_EQ(frame.openLoopShown, c.openLoop) << c.status;
    EXPECT_EQ(frame.fuel, c.fuel) << c.status;
    EXPECT_EQ(frame.fuelColour, c.colour) << c.status;
    EXPECT_EQ(frame.markerColour, c.colour) << c.status;
  }
}

// Without two probes gasMs2 is empty; with them bank 2 shows 2,50 and 7,50 ms and 4,00 V.
TEST(LiveBar, BankTwoTimesOnlyWithTwoProbes) {
  const LiveValues values = Decode(Record());
  EXPECT_FALSE(MakeLiveBarFrame(values, {}, LiveBarTexts{}, kItalianLocale).gasMs2);
  const LiveBarFrame two = MakeLiveBarFrame(values, TwoProbes(), LiveBarTexts{}, kItalianLocale);
  EXPECT_EQ(two.gasMs2, "2,50");
  EXPECT_EQ(two.petrolMs2, "7,50");
  EXPECT_EQ(two.lambda2, "4,00 V");
}

// The 19-byte record ends before bank 2, so the bar keeps the previous tick's 2,50 and 4,00 V
// while rpm moves to 2000; no record at all keeps the whole last frame.
TEST(LiveBar, ShortRecordKeepsTheLastSecondBankAndNoRecordKeepsEverything) {
  LiveBar bar(LiveBarTexts{}, kItalianLocale);
  bar.Tick(Decode(Record()), TwoProbes());

  std::vector<std::uint8_t> r = Record();
  Put16(r, 0, 2000);
  Put16(r, 24, 0);  // past the short record's end: must not be read
  LiveBarFrame frame = bar.Tick(Decode(r, kShortRecord), TwoProbes());
  EXPECT_EQ(frame.rpm, "2000 rpm");
  EXPECT_EQ(frame.gasMs2, "2,50");
  EXPECT_EQ(frame.lambda2, "4,00 V");

  frame = bar.Tick(std::nullopt, TwoProbes());
  EXPECT_EQ(frame.rpm, "2000 rpm");
}

// Without the config flag, enabled and type are ignored: green below the 0.7 V threshold, red
// above, swapped when inverted. With it, a disabled probe gets the tooltip background and n.d.,
// and type 2 is judged against 0.55 V with no swap when inverted. Status 0x20 goes with an enabled
// label here, 0 with a disabled one.
TEST(LiveBar, LambdaLabelColoursAndStates) {
  constexpr BarColour kGreen = BarColour::Green;
  constexpr BarColour kRed = BarColour::Red;
  constexpr BarColour kOff = BarColour::ToolTipBackground;
  struct Case {
    const char* what;
    bool configFlag;
    bool enabled1;
    int type1;
    bool inverted;
    // At 51 per volt, 25 shows 0,49 V, 26 shows 0,51 and 31 shows 0,61.
    int rawVolts;  // 51 = 1 V
    int status;
    LambdaLabel label1;
    const char* text1;
  } const cases[] = {
      {"below threshold", false, true, 0, false, 25, 0x20, {kGreen, true}, "0,49 V"},
      {"above threshold", false, true, 0, false, 51, 0x20, {kRed, true}, "1,00 V"},
      {"inverted above", false, true, 0, true, 51, 0x20, {kGreen, true}, "1,00 V"},
      {"inverted below", false, true, 0, true, 25, 0x00, {kRed, false}, "0,49 V"},
      {"no flag ignores enabled", false, false, 2, false, 51, 0x20, {kRed, true}, "1,00 V"},
      {"flag, disabled", true, false, 0, false, 25, 0x20, {kOff, true}, "n.d."},
      {"flag, enabled", true, true, 0, false, 25, 0x00, {kGreen, false}, "0,49 V"},
      // Type 2 is judged against 0.55 V, not the threshold of 0.7 V.
      {"flag, type 2 at 0.6 V", true, true, 2, false, 31, 0x20, {kRed, true}, "0,61 V"},
      {"flag, type 2 at 0.5 V", true, true, 2, false, 26, 0x20, {kGreen, true}, "0,51 V"},
      {"flag, type 2 inverted", true, true, 2, true, 26, 0x20, {kGreen, true}, "0,51 V"},
  };
  for (const Case& c : cases) {
    LiveBarFacts facts;
    facts.probeConfigFlag = c.configFlag;
    facts.probeEnabled[0] = c.enabled1;
    facts.probeType[0] = c.type1;
    facts.lambdaInverted = c.inverted;
    facts.lambdaThreshold = 0.7;
    std::vector<std::uint8_t> r = Record();
    r[2] = static_cast<std::uint8_t>(c.rawVolts);
    r[11] = static_cast<std::uint8_t>(c.status);
    const LiveBarFrame frame = MakeLiveBarFrame(Decode(r), facts, LiveBarTexts{}, kItalianLocale);
    EXPECT_EQ(frame.lambdaLabel1.colour, c.label1.colour) << c.what;
    EXPECT_EQ(frame.lambdaLabel1.enabled, c.label1.enabled) << c.what;
    EXPECT_EQ(frame.lambda1, c.text1) << c.what;
  }
}

TEST(LiveBar, SecondLambdaLabelFollowsItsOwnBitAndProbe) {
  LiveBarFacts facts = TwoProbes();
  facts.lambdaThreshold = 4.5;  // bank 2 reads 4 V: green, bank 1 too
  std::vector<std::uint8_t> r = Record();
  r[11] = liverecord::kLambda2ActiveBit;
  LiveBarFrame frame = MakeLiveBarFrame(Decode(r), facts, LiveBarTexts{}, kItalianLocale);
  EXPECT_EQ(frame.lambdaLabel2.colour, BarColour::Green);
  EXPECT_TRUE(frame.lambdaLabel2.enabled);
  EXPECT_FALSE(frame.lambdaLabel1.enabled);

  facts.probeConfigFlag = true;
  facts.probeEnabled[1] = false;
  frame = MakeLiveBarFrame(Decode(r), facts, LiveBarTexts{}, kItalianLocale);
  EXPECT_EQ(frame.lambdaLabel2.colour, BarColour::ToolTipBackground);
  EXPECT_EQ(frame.lambda2, "n.d.");
  EXPECT_EQ(frame.lambda1, "1,00 V");
}

// Each matching pair of parameters 4 and 5 names a range and colour; a pair mixing two ranges,
// such as -108 with 826, or two zeros, reads as sensor error in red.
TEST(LiveBar, PressureSensorCalibrationFromMapSensorParameters) {
  struct Case {
    int param4;
    int param5;
    const char* text;
    BarColour colour;
  } const cases[] = {
      {-108, 542, "Sensore DIR013", BarColour::SkyBlue},
      {35, 826, "Sensore DUR025", BarColour::MoneyGreen},
      {-444, 2222, "Sensore DOV030", BarColour::MoneyGreen},
      {-108, 826, "Errore sensore", BarColour::Red},
      {0, 0, "Errore sensore", BarColour::Red},
  };
  for (const Case& c : cases) {
    LiveBarFacts facts;
    facts.mapSensorParam4 = c.param4;
    facts.mapSensorParam5 = c.param5;
    const LiveBarFrame frame =
        MakeLiveBarFrame(Decode(Record()), facts, LiveBarTexts{}, kItalianLocale);
    EXPECT_EQ(frame.mapSensor, c.text) << c.param4 << " " << c.param5;
    EXPECT_EQ(frame.mapSensorColour, c.colour) << c.param4 << " " << c.param5;
  }
}

// Each text must equal the built-in Italian string for it.
TEST(LiveBar, TextsComeFromTheTranslatorByTheirNumbers) {
  TTranslator translator;  // no language library: the built-in Italian table
  const LiveBarTexts texts = vehicle::LiveBarTextsOf(translator);
  const std::pair<QString, const char*> expected[] = {
      {texts.volt, "V"},
      {texts.celsius, "°C"},
      {texts.bar, "bar"},
      {texts.rpm, "rpm"},
      {texts.notAvailable, "n.d."},
      {texts.onGas, "GAS"},
      {texts.onPetrol, "BENZINA"},
      {texts.sensorLowRange, "Sensore DIR013"},
      {texts.sensorMidRange, "Sensore DUR025"},
      {texts.sensorHighRange, "Sensore DOV030"},
      {texts.sensorError, "Errore sensore"},
  };
  for (const auto& [text, built_in] : expected) EXPECT_EQ(text, QString::fromUtf8(built_in));
}

using LiveBarStoreFacts = DataStoreFixture;
using datastore::kParamLambdaType;
using datastore::kParamMapSensor;
using datastore::kParamProbeFlags;

// Store presets become facts: the raw threshold 102 at 51 per volt reads 2.0 V, as in the live
// record, and the config flag is set on the store, not preset.
TEST_F(LiveBarStoreFacts, ReadFromTheDataStore) {
  Preset(kParamMapSensor, 4, -444);
  Preset(kParamMapSensor, 5, 2222);
  Preset(kParamLambdaType, 0, 0x01);  // inverted
  Preset(5, 0, 102);                  // threshold, 2 V
  Preset(515, 0, 0);                  // two probes
  Preset(kParamProbeFlags, 0, 0x30);  // probe 1 off, probe 2 on and of type 2
  data().SetProbeConfigFlag(true);
  const LiveBarFacts facts = vehicle::LiveBarFactsOf(data());
  EXPECT_TRUE(facts.probeConfigFlag);
  EXPECT_TRUE(facts.twoProbes);
  EXPECT_FALSE(facts.probeEnabled[0]);
  EXPECT_TRUE(facts.probeEnabled[1]);
  EXPECT_EQ(facts.probeType[1], 2);
  EXPECT_DOUBLE_EQ(facts.lambdaThreshold, 2.0);
  EXPECT_TRUE(facts.lambdaInverted);
  EXPECT_EQ(facts.mapSensorParam4, -444);
  EXPECT_EQ(facts.mapSensorParam5, 2222);
}

}  // namespace
