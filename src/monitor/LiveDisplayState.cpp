/*
 * Turns decoded live records into the frame the live display draws, and into samples to record.
 * `ReadLiveDisplaySettings` takes the gauge settings from `TStreamDati`. `CurrentLiveValues`
 * decodes the record only while it is current. Each `Tick` stores new values when it gets them, or
 * keeps the last ones and marks the frame not current, then recomputes every text and size from
 * the stored values. The frame is a member returned by reference, so it changes at the next `Tick`
 * or `NotCurrent`.
 */
#include "monitor/LiveDisplayState.h"

#include <cmath>

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "link/Iodata.h"

namespace monitor {
namespace {

constexpr int kMapParamOffset = 2;
constexpr int kMapParamScale = 3;
constexpr double kHundredth = 0.01;
constexpr int kReadingPrecision = 3;
constexpr int kTimePrecision = 4;
constexpr int kDecimals = 2;
// The MAP scales: the built-in sensor, or offset and span of the configured one.
constexpr double kMapRawSpan = 1020;
constexpr double kMapBuiltInFactor = 1000;
constexpr double kMapBuiltInOffset = 10;
constexpr double kMapOffsetFactor = 0.1;

double Truncated(double value) {
  return std::trunc(value);
}

}  // namespace

LiveDisplaySettings ReadLiveDisplaySettings(TStreamDati& data) {
  LiveDisplaySettings s;
  // The probe type is truncated to an integer before the range lookup.
  s.lambdaRange = LambdaRangeForType(static_cast<int>(data.GetValue(datastore::kParamLambdaType)));
  s.threshold = static_cast<float>(data.GetValue(datastore::kParamLambdaThreshold));
  s.inverted = data.GetLambdaInverted() != 0;
  s.probeConfigFlag = data.ProbeConfigFlag();
  for (int probe = 1; probe <= 2; ++probe) {
    s.probeEnabled[probe - 1] = data.GetProbeEnabled(probe) != 0;
    s.probeType[probe - 1] = data.GetProbeType(probe);
  }
  s.twoProbes = data.HasTwoProbes();
  s.model = data.EcuModel();
  s.mapSensorOnOption = data.GetOption(datastore::kOptionFixedMapScale) != 0;
  s.showMap = data.GetOption(datastore::kOptionOtherMapSensor) != 0;
  s.mapSensorP2 = data.GetMapSensorParam(kMapParamOffset);
  s.mapSensorP3 = data.GetMapSensorParam(kMapParamScale);
  return s;
}

std::optional<liverecord::LiveValues> CurrentLiveValues(const TStreamDati& data) {
  // A stale record gives `nullopt`, and `Tick` then keeps the previous values.
  if (!data.LiveRecordCurrent()) return std::nullopt;
  const liverecord::LiveFacts facts{data.GetTimeUnit(), data.TempRidCurve(), data.TempMotCurve()};
  return liverecord::DecodeLiveRecord(data.GetLiveRecord(), facts);
}

LiveDisplayState::LiveDisplayState(const LiveDisplaySettings& settings,
                                   const LiveDisplayGeometry& geometry, const LiveUnitTexts& units,
                                   const QLocale& locale)
    : settings_(settings), geometry_(geometry), units_(units), locale_(locale) {}

void LiveDisplayState::Take(const liverecord::LiveValues& decoded) {
  // `values_` takes the whole record, but the optional second-probe readings keep their last value
  // when a record lacks them.
  values_ = decoded;
  if (decoded.lambda2Volts) lambda2Volts_ = *decoded.lambda2Volts;
  if (decoded.gasMs2) gasMs2_ = *decoded.gasMs2;
  if (decoded.petrolMs2) petrolMs2_ = *decoded.petrolMs2;
}

const LiveDisplayFrame& LiveDisplayState::Tick(
    const std::optional<liverecord::LiveValues>& decoded) {
  // Saved before the update, so the caller can compare the old and new rpm.
  frame_.previousRpm = frame_.rpm;
  frame_.current = decoded.has_value();
  if (decoded) {
    Take(*decoded);
    // Only current records enter the pressure average; a standing frame repeats the last average.
    pressures_.Add(values_.gasPressureMilliBar);
  }
  frame_.rpm = values_.rpm;

  // The average is in hundredths: 125 is shown as 1.25 with two decimals.
  const int pressureAverage = pressures_.Average();

  frame_.rpmText = RpmText(values_.rpm);
  frame_.pressureText = WithUnit(
      FixedText(pressureAverage * kHundredth, kReadingPrecision, kDecimals, locale_), units_.bar);

  // A missing temperature counts as 0: an empty column and the text `"0"`.
  const std::array<double, 2> celsius = {values_.reducerCelsius.value_or(0),
                                         values_.gasCelsius.value_or(0)};
  for (std::size_t i = 0; i < celsius.size(); ++i) {
    frame_.columnHeight[i] = ColumnHeight(celsius[i], geometry_.columnFullHeight);
    frame_.temperatureText[i] =
        WithUnit(QString::number(static_cast<long long>(Truncated(celsius[i]))), units_.celsius);
  }

  frame_.onGas = (values_.status & liverecord::kOnGasBit) != 0;
  ShowLambda(1, values_.lambda1Volts, liverecord::kLambda1ActiveBit);
  // Probe 2 uses the kept `lambda2Volts_`, not the record's optional value.
  ShowLambda(2, lambda2Volts_, liverecord::kLambda2ActiveBit);
  frame_.mapText = WithUnit(FixedText(MapBar(), kReadingPrecision, kDecimals, locale_), units_.bar);
  frame_.gasTimeText =
      WithUnit(FixedText(values_.gasMs, kTimePrecision, kDecimals, locale_), units_.ms);
  frame_.petrolTimeText =
      WithUnit(FixedText(values_.petrolMs, kTimePrecision, kDecimals, locale_), units_.ms);
  return frame_;
}

void LiveDisplayState::ShowLambda(int probe, double volts, int activeBit) {
  const auto i = static_cast<std::size_t>(probe - 1);
  frame_.lambdaWidth[i] =
      LambdaBarWidth(volts, settings_.lambdaRange, geometry_.lambdaPanelWidth[i]);
  frame_.lambdaColour[i] = LambdaColour(probe, volts, activeBit);
  // The text reads not-available only with the probe-configuration flag set and the probe
  // disabled; the bar and its colour are computed either way.
  const bool shown = !settings_.probeConfigFlag || settings_.probeEnabled[i];
  frame_.lambdaText[i] =
      shown ? WithUnit(FixedText(volts, kReadingPrecision, kDecimals, locale_), units_.volt)
            : units_.notAvailable;
}

BarColour LiveDisplayState::LambdaColour(int probe, double volts, int activeBit) const {
  const auto i = static_cast<std::size_t>(probe - 1);
  const liverecord::LambdaJudgement judgement{settings_.threshold, settings_.inverted,
                                              settings_.probeConfigFlag, settings_.probeEnabled[i],
                                              settings_.probeType[i]};
  return liverecord::JudgeLambda(judgement, volts, (values_.status & activeBit) != 0);
}

double LiveDisplayState::MapBar() const {
  const double raw = values_.mapRaw;
  // With the built-in sensor, a raw 510 gives (510 × 1000 / 1020 + 10) × 0.01 = 5.1. With the
  // configured sensor, P3 = 100, P2 = 50 and raw 510 give (100 × 2 × 510 / 1020 + 5) × 0.01 =
  // 1.05.
  if (settings_.mapSensorOnOption)
    return (raw * kMapBuiltInFactor / kMapRawSpan + kMapBuiltInOffset) * kHundredth;
  return (settings_.mapSensorP3 * 2 * raw / kMapRawSpan +
          settings_.mapSensorP2 * kMapOffsetFactor) *
         kHundredth;
}

QString LiveDisplayState::WithUnit(const QString& number, const QString& unit) const {
  return number + QLatin1Char(' ') + unit;
}

// Keeps every value and changes only the flag, so `SampleToRecord` gives nothing until a current
// `Tick`.
const LiveDisplayFrame& LiveDisplayState::NotCurrent() {
  frame_.current = false;
  return frame_;
}

std::optional<AcquisitionSample> LiveDisplayState::SampleToRecord(std::int64_t elapsedMs) const {
  if (!frame_.current) return std::nullopt;
  return Sample(elapsedMs);
}

AcquisitionSample LiveDisplayState::Sample(std::int64_t elapsedMs) const {
  // Truncates to hundredths of a volt: 0.456 V is recorded as 0.45.
  const auto hundredths = [](double volts) { return Truncated(volts * 100) * kHundredth; };
  // The fields are given in the order of `AcquisitionSample`'s members. The pressure is the same
  // running average the display shows.
  return {static_cast<double>(elapsedMs),
          static_cast<double>(values_.rpm),
          hundredths(values_.lambda1Volts),
          values_.gasMs,
          values_.petrolMs,
          pressures_.Average() * kHundredth,
          Truncated(values_.reducerCelsius.value_or(0)),
          Truncated(values_.gasCelsius.value_or(0)),
          hundredths(lambda2Volts_),
          gasMs2_,
          petrolMs2_};
}

}  // namespace monitor
