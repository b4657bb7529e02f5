// The live display's gauges and readings without a window: scales, needle, columns, bars, the
// nozzle indicator, number formats, and what one tick shows from a decoded record.

#include <gtest/gtest.h>

#include <QLocale>

#include "monitor/LiveDisplayRules.h"
#include "monitor/LiveDisplayState.h"

namespace {

using namespace monitor;
using namespace liverecord;

// Italian writes a comma as the decimal separator and English a point, and the expected texts
// follow that.
const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The cases show the value cut down to tens (1234 to 1230, 9 to 0) and padded to four digits (950
// to "0950"). A five-digit value is not shortened: 65535 gives "65530".
TEST(LiveDisplayRules, RpmReadingIsRoundedDownAndPadded) {
  const std::pair<int, const char*> cases[] = {{0, "0000"},    {9, "0000"},    {950, "0950"},
                                               {1234, "1230"}, {8000, "8000"}, {65535, "65530"}};
  for (const auto& [rpm, text] : cases) EXPECT_EQ(RpmText(rpm), QLatin1String(text)) << rpm;
}

// Offsets of the needle tip for a length of 100, with y growing downward. The ends of the cases
// fit a 270 degree sweep over 7000 rpm, starting down-left. For 1234 rpm that is 1234 / 7000 x 270
// = 47.6 degrees from the start, 2.6 past the horizontal: -100 cos 2.6 = -99.9 and -100 sin 2.6 =
// -4.5. Both expected numbers are these values cut toward zero, as -70.7 is cut to -70 at 0 rpm.
TEST(LiveDisplayRules, NeedleTurnsClockwiseAndStopsAt7000) {
  struct Case {
    int rpm;
    NeedleOffset end;
  };
  const Case cases[] = {
      {0, {-70, 70}},     // down-left
      {1234, {-99, -4}},  // just past the horizontal: a = 2.6 degrees
      {3500, {0, -100}},  // straight up
      {5250, {92, -38}},  // up-right: a = 22.5 degrees from the upper-right diagonal
      {7000, {70, 70}},   // down-right
      {8000, {70, 70}},   // held at the end of the scale
  };
  for (const Case& c : cases) {
    const NeedleOffset end = NeedleEnd(c.rpm, 100);
    EXPECT_EQ(end.dx, c.end.dx) << c.rpm;
    EXPECT_EQ(end.dy, c.end.dy) << c.rpm;
  }
  // NeedleOffset has to support != for this check.
  EXPECT_NE(NeedleEnd(1234, 100), NeedleEnd(0, 100));
}

TEST(LiveDisplayRules, TemperatureColumnSpansZeroToHundredDegrees) {
  const std::pair<double, int> cases[] = {{-5, 0},    {0, 0},       {33.3, 119}, {50, 180},
                                          {100, 360}, {100.5, 360}, {120, 360}};
  for (const auto& [celsius, height] : cases)
    EXPECT_EQ(ColumnHeight(celsius, 360), height) << celsius;
}

// The bar fills the 188 pixels inside the panel. Type 3 spans 0.8 ... 1.6 V, so 0.8 V or less
// gives 0 and 1.6 V or more gives 188. Type 2 runs from 5 V down to 0 V, so 0 V fills the bar.
// Half of a type 1 range of 0 ... 5 V, 2.5 V, gives 188 / 2 = 94. Values outside the range are
// clamped, as -1 V and 6 V show.
TEST(LiveDisplayRules, LambdaBarFollowsTheProbeTypesRange) {
  struct Case {
    int type;
    double volts;
    int width;  // in a panel 190 wide: 188 inside
  };
  const Case cases[] = {
      {3, 0.5, 0},  {3, 0.8, 0},  {3, 1.6, 188}, {3, 2.0, 188}, {2, 0.0, 188}, {2, 5.0, 0},
      {2, 2.5, 94}, {1, 2.5, 94}, {4, 6.0, 188}, {0, 0.5, 94},  {7, 1.0, 188}, {1, -1.0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LambdaBarWidth(c.volts, LambdaRangeForType(c.type), 190), c.width)
        << "type " << c.type << " at " << c.volts << " V";
}

// Trailing zeros and an empty fraction are dropped, so whole ends show as "0" or "5" and 0.8 shows
// as "0,8". Type 2's minimum is 5 and its maximum 0.
TEST(LiveDisplayRules, LambdaScaleEndsShowInTheShortestForm) {
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "0", "5"}, {2, "5", "0"}, {3, "0,8", "1,6"}, {4, "0", "5"}, {9, "0", "1"}};
  for (const auto& [type, minimum, maximum] : cases) {
    const LambdaRange range = LambdaRangeForType(type);
    EXPECT_EQ(ShortText(range.minimum, kItalian), QLatin1String(minimum)) << type;
    EXPECT_EQ(ShortText(range.maximum, kItalian), QLatin1String(maximum)) << type;
  }
  EXPECT_EQ(ShortText(0.8, kEnglish), "0.8");
}

// With the flag, the cases show the second probe for model 31 even without two probes, and hide it
// for models 30 and 50 even with two. Without the flag, two probes are needed, and model 50 hides
// it anyway.
TEST(LiveDisplayRules, SecondLambdaShowsByProbeConfigurationAndModel) {
  struct Case {
    bool flag;
    int model;
    bool twoProbes;
    bool visible;
  };
  const Case cases[] = {
      {true, 31, false, true},   {true, 30, true, false}, {true, 50, true, false},
      {false, 30, true, true},   {false, 31, true, true}, {false, 50, true, false},
      {false, 31, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SecondLambdaVisible(c.flag, c.model, c.twoProbes), c.visible)
        << c.flag << " " << c.model << " " << c.twoProbes;
}

// The callback gives a cell's value by row and column. The result scales the integer mean of the
// cells from 0 ... 255 to 0 ... 100: a 128 everywhere gives 128 x 100 / 255 = 50.2, expected as
// 50.
TEST(LiveDisplayRules, NozzleSizingIsTheIntegerMeanOfTheFirstCells) {
  EXPECT_EQ(NozzleSizingPosition([](int, int) { return 128; }), 50);
  EXPECT_EQ(NozzleSizingPosition([](int, int) { return 255; }), 100);
  // 71 in one cell: the mean is 0 by integer division.
  EXPECT_EQ(NozzleSizingPosition([](int row, int col) { return row == 0 && col == 0 ? 71 : 0; }),
            0);
  // Only rows 0 ... 11 and columns 0 ... 5 count.
  EXPECT_EQ(NozzleSizingPosition([](int row, int col) { return row < 12 && col < 6 ? 204 : 999; }),
            80);
}

TEST(LiveDisplayRules, FixedReadingsUseTheUsersDecimalSeparator) {
  struct Case {
    double value;
    int precision;
    const char* italian;
    const char* english;
  };
  const Case cases[] = {
      {0, 3, "0,00", "0.00"},        {1.234, 3, "1,23", "1.23"},
      {12.345, 3, "12,30", "12.30"}, {2.6, 3, "2,60", "2.60"},
      {-0.45, 3, "-0,45", "-0.45"},  {1234.56, 4, "1235,00", "1235.00"},
      {3.4567, 4, "3,46", "3.46"},   {12345.6, 4, "1,235E+04", "1.235E+04"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixedText(c.value, c.precision, 2, kItalian), QString::fromUtf8(c.italian));
    EXPECT_EQ(FixedText(c.value, c.precision, 2, kEnglish), QString::fromUtf8(c.english));
  }
}

// ---- one tick ----

constexpr int kFullHeight = 360;
// The panel width; 188 of it lies inside the border.
constexpr int kPanel = 190;

// Only the rpm is set; every other reading keeps its default.
LiveValues Values(int rpm = 0) {
  LiveValues v;
  v.rpm = rpm;
  return v;
}

class LiveDisplayStateTest : public ::testing::Test {
 protected:
  // Column height 360, both lambda panels 190 wide, the unit texts (volts, degrees, bar,
  // milliseconds) and the not-available text that a disabled probe shows, in Italian.
  LiveDisplayState Make(const LiveDisplaySettings& settings) const {
    return LiveDisplayState(settings, {kFullHeight, {kPanel, kPanel}},
                            {"V", QString::fromUtf8("°C"), "bar", "ms", "n/a"}, kItalian);
  }
  // The state takes its settings when it is built, so each test changes these fields before Make.
  LiveDisplaySettings settings_;
};

TEST_F(LiveDisplayStateTest, ReadingsOfOneTick) {
  // Type 1 spans 0 ... 5 V, so 0.45 V gives 188 x 0.45 / 5 = 16.9, cut to 16 at the end of the
  // test.
  settings_.lambdaRange = LambdaRangeForType(1);
  settings_.mapSensorOnOption = true;
  LiveDisplayState state = Make(settings_);
  LiveValues v = Values(1234);
  v.lambda1Volts = 0.45;
  v.mapRaw = 255;
  v.gasMs = 3.456;
  v.petrolMs = 12.3456;
  v.status = kOnGasBit;
  // 120 degrees is past the scale, so the column is full while the text keeps 120; -5.5 shows as
  // "-5", cut toward zero, with an empty column.
  v.reducerCelsius = 120;
  v.gasCelsius = -5.5;
  const LiveDisplayFrame& f = state.Tick(v);
  EXPECT_EQ(f.rpmText, "1230");
  EXPECT_EQ(f.mapText, "2,60 bar");
  EXPECT_EQ(f.gasTimeText, "3,46 ms");
  EXPECT_EQ(f.petrolTimeText, "12,35 ms");
  EXPECT_EQ(f.lambdaText[0], "0,45 V");
  EXPECT_TRUE(f.onGas);
  EXPECT_EQ(f.columnHeight[0], kFullHeight);
  EXPECT_EQ(f.columnHeight[1], 0);
  EXPECT_EQ(f.temperatureText[0], QString::fromUtf8("120 °C"));
  EXPECT_EQ(f.temperatureText[1], QString::fromUtf8("-5 °C"));
  EXPECT_EQ(f.lambdaWidth[0], 16);  // 0.45 / 5 of 188
}

// A missing reading is taken as 0 degrees, in the text, the column and sample column 6.
TEST_F(LiveDisplayStateTest, MissingTemperatureSensorReadsZeroDegrees) {
  LiveDisplayState state = Make(settings_);
  const LiveDisplayFrame& f = state.Tick(Values());
  EXPECT_EQ(f.temperatureText[0], QString::fromUtf8("0 °C"));
  EXPECT_EQ(f.columnHeight[0], 0);
  EXPECT_EQ(state.Sample(0)[6], 0);
}

TEST_F(LiveDisplayStateTest, MapFromTheConfiguredSensor) {
  settings_.mapSensorP2 = 100;
  settings_.mapSensorP3 = 500;
  LiveDisplayState state = Make(settings_);
  LiveValues v;
  v.mapRaw = 102;  // 500 x 2 x 102 / 1020 + 10 = 110 hundredths
  EXPECT_EQ(state.Tick(v).mapText, "1,10 bar");
}

// The mean keeps ten slots, empty ones counting as zero. The first tick gives 120 / 10 = 12
// hundredths. After ten ticks all slots hold 120. One zero then pushes out the oldest: 9 x 120 /
// 10 = 108, or 1.08 bar in sample column 5.
TEST_F(LiveDisplayStateTest, PressureIsTheIntegerMeanOfTheLastTenReadings) {
  LiveDisplayState state = Make(settings_);
  LiveValues v;
  v.gasPressureMilliBar = 1209;  // 120 hundredths, truncated
  EXPECT_EQ(state.Tick(v).pressureText, "0,12 bar");
  for (int i = 0; i < 9; ++i) state.Tick(v);
  EXPECT_EQ(state.Frame().pressureText, "1,20 bar");
  v.gasPressureMilliBar = 0;
  state.Tick(v);  // the oldest drops out
  EXPECT_EQ(state.PressureAverage(), 108);
  EXPECT_DOUBLE_EQ(state.Sample(0)[5], 1.08);
}

// A record without the second bank keeps that bank's last values, and previousRpm is the rpm of
// the tick before. Sample column 8 cuts 0.789 to 0.78.
TEST_F(LiveDisplayStateTest, ShortRecordsKeepTheStandingValues) {
  settings_.twoProbes = true;
  LiveDisplayState state = Make(settings_);
  LiveValues full = Values(2000);
  full.lambda2Volts = 0.789;
  full.gasMs2 = 4.5;
  full.petrolMs2 = 6.5;
  state.Tick(full);
  LiveValues shortRecord = Values(2100);  // no second bank
  state.Tick(shortRecord);
  EXPECT_EQ(state.Frame().rpm, 2100);
  EXPECT_EQ(state.Frame().previousRpm, 2000);
  EXPECT_EQ(state.Frame().lambdaText[1], "0,79 V");
  AcquisitionSample sample = state.Sample(400);
  EXPECT_DOUBLE_EQ(sample[8], 0.78);  // truncated to hundredths
  EXPECT_DOUBLE_EQ(sample[9], 4.5);
  EXPECT_DOUBLE_EQ(sample[10], 6.5);
  state.Tick(std::nullopt);  // nothing decoded: all values stand
  EXPECT_EQ(state.Frame().rpm, 2100);
  // A tick with nothing decoded still moves previousRpm, to the standing 2100.
  EXPECT_EQ(state.Frame().previousRpm, 2100);
  EXPECT_DOUBLE_EQ(state.Sample(0)[1], 2100);
}

// Ticks without a record read (a silent unit, a closed link) leave the values standing: shown as
// not current, never recorded, and no reading of the pressure's mean. The next record is current.
TEST_F(LiveDisplayStateTest, StandingValuesAreNotCurrentAndNotRecorded) {
  // 1000 mbar is 100 hundredths, so one record adds 100 / 10 = 10 to the mean. Silent ticks add
  // nothing, so it stays at 10 until the next record lifts it to 20.
  LiveDisplayState state = Make(settings_);
  LiveValues read = Values(1500);
  read.gasPressureMilliBar = 1000;  // 100 hundredths
  struct Step {
    const char* what;
    bool recordRead;
    bool current;
    int pressureAverage;
  };
  const Step steps[] = {
      {"first record", true, true, 10},
      {"silent", false, false, 10},
      {"still silent", false, false, 10},
      {"a record again", true, true, 20},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const LiveDisplayFrame& f = state.Tick(step.recordRead ? std::optional(read) : std::nullopt);
    EXPECT_EQ(f.current, step.current);
    EXPECT_EQ(f.rpmText, "1500") << "the values stand";
    EXPECT_EQ(state.PressureAverage(), step.pressureAverage);
    // A sample is offered for recording only when the frame is current.
    const std::optional<AcquisitionSample> recorded = state.SampleToRecord(200);
    ASSERT_EQ(recorded.has_value(), step.current);
    if (recorded) {
      EXPECT_DOUBLE_EQ((*recorded)[1], 1500);
    }
  }
  // A read that failed in the middle of a refresh: the frame stands at once, values unchanged.
  EXPECT_FALSE(state.NotCurrent().current);
  EXPECT_EQ(state.Frame().rpmText, "1500");
  EXPECT_FALSE(state.SampleToRecord(400).has_value());
}

TEST_F(LiveDisplayStateTest, LambdaColourAndReading) {
  struct Case {
    bool flag;
    bool enabled;
    int type;
    bool inverted;
    double volts;
    bool active;
    BarColour colour;
    const char* text;
  };
  const Case cases[] = {
      // Without the probe-configuration flag: the threshold only, while active.
      {false, false, 0, false, 0.30, true, BarColour::Green, "0,30 V"},
      {false, false, 0, false, 0.60, true, BarColour::Red, "0,60 V"},
      {false, false, 0, true, 0.60, true, BarColour::Green, "0,60 V"},
      {false, false, 2, false, 0.50, true, BarColour::Red, "0,50 V"},  // no wide-band rule
      {false, false, 0, false, 0.30, false, BarColour::ButtonFace, "0,30 V"},
      // With it: a disabled probe shows the language's "not available"; type 2 is green below 0.55
      // V.
      {true, false, 0, false, 0.30, true, BarColour::ButtonFace, "n/a"},
      {true, true, 0, false, 0.30, true, BarColour::Green, "0,30 V"},
      {true, true, 2, false, 0.50, true, BarColour::Green, "0,50 V"},
      {true, true, 2, true, 0.50, true, BarColour::Green, "0,50 V"},
      {true, true, 2, false, 0.56, true, BarColour::Red, "0,56 V"},
      {true, true, 0, false, 0.30, false, BarColour::ButtonFace, "0,30 V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << c.enabled << " type " << c.type << " inv "
                                    << c.inverted << " " << c.volts << " active " << c.active);
    // The threshold is 0.45 V. Without the flag, the cases show green below it and red above, and
    // inverted swaps the two. Setting the probe 2 active bit leaves probe 1 inactive, which shows
    // the button face.
    LiveDisplaySettings s;
    s.threshold = 0.45f;
    s.probeConfigFlag = c.flag;
    s.inverted = c.inverted;
    s.probeEnabled = {c.enabled, c.enabled};
    s.probeType = {c.type, c.type};
    LiveDisplayState state = Make(s);
    LiveValues v;
    v.lambda1Volts = c.volts;
    v.lambda2Volts = c.volts;
    // The colour is checked for probe 1 only; the text is checked for both probes.
    v.status = c.active ? kLambda1ActiveBit : kLambda2ActiveBit;
    const LiveDisplayFrame& f = state.Tick(v);
    EXPECT_EQ(f.lambdaColour[0], c.colour);
    EXPECT_EQ(f.lambdaText[0], QLatin1String(c.text));
    EXPECT_EQ(f.lambdaText[1], QLatin1String(c.text));  // probe 2 by the same rules
  }
}

// Columns by position: time, rpm, lambda 1 cut to hundredths (0.459 to 0.45), gas and petrol
// times, the pressure mean in bar, the two temperatures cut toward zero, then the second bank.
// 10000 mbar is 1000 hundredths, and a tenth of that is 1.0 bar.
TEST_F(LiveDisplayStateTest, SampleColumns) {
  settings_.twoProbes = true;
  LiveDisplayState state = Make(settings_);
  LiveValues v = Values(1234);
  v.lambda1Volts = 0.459;
  v.gasMs = 3.5;
  v.petrolMs = 4.25;
  v.gasPressureMilliBar = 10000;
  v.reducerCelsius = 85.9;
  v.gasCelsius = -3.7;
  state.Tick(v);
  const AcquisitionSample expected = {200, 1234, 0.45, 3.5, 4.25, 1.0, 85, -3, 0, 0, 0};
  const AcquisitionSample sample = state.Sample(200);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(sample[i], expected[i], 1e-9) << i;
  // Two probes, from the twoProbes setting.
  EXPECT_EQ(state.Probes(), 2);
}

}  // namespace
