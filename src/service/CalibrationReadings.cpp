/*
 * Turns the decoded live values into the texts the calibration window shows on each tick. Settings
 * read once from the data store fix the lambda judgement, the unit and fuel labels and the locale.
 * Tick keeps the last decoded values and a pressure ring across calls, so a tick without a record
 * repeats the old values.
 */
#include "service/CalibrationReadings.h"

#include <cmath>

#include "contracts/ParameterNumbers.h"
#include "l10n/ReadingLocale.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"

namespace service {
namespace {

constexpr int kLambdaProbe = 1;
constexpr int kPetrolLetters = 4;
constexpr double kHundredth = 0.01;
constexpr int kReadingPrecision = 3;
constexpr int kTimePrecision = 4;
constexpr int kDecimals = 2;
// Without the probe configuration the lambda reading is shorter: "0,5 V ".
constexpr int kShortLambdaPrecision = 2;
constexpr int kShortLambdaDecimals = 1;

// Truncates toward zero, so 41.9 shows as 41 and -3.7 as -3.
QString Whole(double value) {
  return QString::number(static_cast<long long>(std::trunc(value)));
}

}  // namespace

CalibrationReadingSettings ReadCalibrationReadingSettings(TStreamDati& data,
                                                          const QLocale& locale) {
  CalibrationReadingSettings s;
  s.lambda.threshold = static_cast<float>(data.GetValue(datastore::kParamLambdaThreshold));
  s.lambda.inverted = data.GetLambdaInverted() != 0;
  s.lambda.probeConfigFlag = data.ProbeConfigFlag();
  s.lambda.probeEnabled = data.GetProbeEnabled(kLambdaProbe) != 0;
  s.lambda.probeType = data.GetProbeType(kLambdaProbe);
  s.volt = data.Translator.GetStringCP(kTextUnitVolt, nullptr);
  s.gas = data.Translator.GetStringCP(kTextFuelGas, nullptr);
  s.petrol = data.Translator.GetStringCP(kTextFuelPetrol, nullptr);
  s.notAvailable = data.Translator.GetStringCP(kTextNotAvailable, nullptr);
  s.locale = locale;
  return s;
}

CalibrationReadings::CalibrationReadings(const CalibrationReadingSettings& settings)
    : settings_(settings) {}

const CalibrationReadingTexts& CalibrationReadings::Tick(
    const std::optional<liverecord::LiveValues>& decoded) {
  if (decoded) values_ = *decoded;
  const QLocale& locale = settings_.locale;
  // A sample enters the ring on every tick, even when nothing was decoded. The ring's value is
  // scaled by 0.01, so 125 shows as 1.25 with two decimals in the locale's format.
  const int pressure = pressures_.Add(values_.gasPressureMilliBar);
  texts_.rpm = QString::number(values_.rpm);
  texts_.pressure = FixedText(pressure * kHundredth, kReadingPrecision, kDecimals, locale);
  // A missing temperature shows as 0.
  texts_.reducerTemp = Whole(values_.reducerCelsius.value_or(0));
  texts_.gasTemp = Whole(values_.gasCelsius.value_or(0));
  texts_.gasTime = FixedText(values_.gasMs, kTimePrecision, kDecimals, locale);
  texts_.petrolTime = FixedText(values_.petrolMs, kTimePrecision, kDecimals, locale);
  texts_.onGas = (values_.status & liverecord::kOnGasBit) != 0;
  // On petrol the label is cut to its first four characters; the gas label is shown whole.
  texts_.fuel = texts_.onGas ? settings_.gas : settings_.petrol.left(kPetrolLetters);
  texts_.lambda = LambdaText(values_.lambda1Volts);
  texts_.lambdaColour =
      liverecord::JudgeLambda(settings_.lambda, values_.lambda1Volts,
                              (values_.status & liverecord::kLambda1ActiveBit) != 0);
  return texts_;
}

QString CalibrationReadings::LambdaText(double volts) const {
  const liverecord::LambdaJudgement& lambda = settings_.lambda;
  // Without the probe configuration flag the voltage gets one decimal, a space before the unit and
  // a trailing space. With the flag, a switched-off probe shows the not-available text instead of
  // a value.
  if (!lambda.probeConfigFlag) {
    return FixedText(volts, kShortLambdaPrecision, kShortLambdaDecimals, settings_.locale) +
           QLatin1Char(' ') + settings_.volt + QLatin1Char(' ');
  }
  if (!lambda.probeEnabled) return settings_.notAvailable;
  return FixedText(volts, kReadingPrecision, kDecimals, settings_.locale) + settings_.volt;
}

}  // namespace service
