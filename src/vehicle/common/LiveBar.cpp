/*
 * Builds one tick's live-bar labels from a decoded live record, the store's facts and the
 * translated texts. LiveBarFactsOf and LiveBarTextsOf gather those inputs. LiveBar::Tick merges
 * each new record into the last good one and passes it to MakeLiveBarFrame. MakeLiveBarFrame
 * formats the numbers and picks label colours from the status bits, the lambda readings and the
 * map sensor's parameter pair.
 */
#include "vehicle/common/LiveBar.h"

#include "contracts/ParameterNumbers.h"
#include "l10n/ReadingLocale.h"
#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "link/Iodata.h"
#include "link/LiveReadings.h"

namespace vehicle {
namespace {

using liverecord::LiveValues;

constexpr int kDecimals = 2;
// The unit keeps pressures in thousandths of a bar; the bar shows hundredths, truncated.
constexpr int kMilliBarPerShownStep = 10;
constexpr double kBarPerShownStep = 0.01;

// A known pair of the map sensor's parameters 4 and 5, with the name and colour shown when the
// unit's pair equals it.
struct SensorCalibration {
  int param4;
  int param5;
  QString LiveBarTexts::*text;
  BarColour colour;
};
const SensorCalibration kSensorCalibrations[] = {
    {-108, 542, &LiveBarTexts::sensorLowRange, BarColour::SkyBlue},
    {35, 826, &LiveBarTexts::sensorMidRange, BarColour::MoneyGreen},
    {-444, 2222, &LiveBarTexts::sensorHighRange, BarColour::MoneyGreen},
};

// Always two decimals in the locale given: 1.5 shows as "1.50" with a point as decimal separator.
QString Fixed(double value, const QLocale& locale) {
  return locale.toString(value, 'f', kDecimals);
}

QString WithUnit(const QString& number, const QString& unit) {
  return number + QLatin1Char(' ') + unit;
}

QString PressureText(int milliBar, const LiveBarTexts& texts, const QLocale& locale) {
  const int shown = milliBar / kMilliBarPerShownStep;  // truncates toward zero
  // Anything from -9 to 9 thousandths truncates to 0 and shows as not available. 1234 truncates to
  // 123 steps and shows as 1.23 bar.
  if (shown == 0) return texts.notAvailable;
  return WithUnit(Fixed(shown * kBarPerShownStep, locale), texts.bar);
}

QString TemperatureText(const std::optional<double>& celsius, const LiveBarTexts& texts) {
  if (!celsius) return texts.notAvailable;
  // The cast truncates toward zero: 21.8 shows as 21.
  return WithUnit(QString::number(static_cast<int>(*celsius)), texts.celsius);
}

// probe: 0 or 1.
bool ProbeShown(const LiveBarFacts& facts, int probe) {
  // Without the probe configuration parameter every probe is shown; with it, only the enabled ones
  // are.
  return !facts.probeConfigFlag || facts.probeEnabled[probe];
}

QString LambdaText(double volts, bool shown, const LiveBarTexts& texts, const QLocale& locale) {
  return shown ? WithUnit(Fixed(volts, locale), texts.volt) : texts.notAvailable;
}

LambdaLabel LambdaLabelOf(double volts, int probe, bool active, const LiveBarFacts& facts) {
  // A hidden probe's label takes the tool-tip background colour and stays enabled.
  if (!ProbeShown(facts, probe)) return {BarColour::ToolTipBackground, true};
  const bool green = liverecord::LambdaReadsGood(volts, facts.lambdaThreshold, facts.lambdaInverted,
                                                 facts.probeConfigFlag, facts.probeType[probe]);
  // A shown probe's label is green or red by its reading, and enabled only while its active bit is
  // set in the status.
  return {green ? BarColour::Green : BarColour::Red, active};
}

void SetMapSensor(LiveBarFrame& frame, const LiveBarFacts& facts, const LiveBarTexts& texts) {
  // The label starts as a red sensor error and keeps it unless the unit's pair matches a
  // calibration row.
  frame.mapSensor = texts.sensorError;
  frame.mapSensorColour = BarColour::Red;
  for (const SensorCalibration& row : kSensorCalibrations) {
    if (row.param4 == facts.mapSensorParam4 && row.param5 == facts.mapSensorParam5) {
      frame.mapSensor = texts.*row.text;
      frame.mapSensorColour = row.colour;
    }
  }
}

}  // namespace

LiveBarFrame MakeLiveBarFrame(const LiveValues& values, const LiveBarFacts& facts,
                              const LiveBarTexts& texts, const QLocale& anyLocale) {
  const QLocale locale = WithoutGroups(anyLocale);
  LiveBarFrame frame;
  frame.rpm = WithUnit(QString::number(values.rpm), texts.rpm);
  frame.gasMs = Fixed(values.gasMs, locale);
  frame.petrolMs = Fixed(values.petrolMs, locale);
  if (facts.twoProbes) {
    // Bank 2 times are only set with two probes. A missing value is formatted as zero rather than
    // left empty.
    frame.gasMs2 = Fixed(values.gasMs2.value_or(0), locale);
    frame.petrolMs2 = Fixed(values.petrolMs2.value_or(0), locale);
  }
  // Read once so that the second lambda's text and its label colour use the same value; a missing
  // value reads as 0 V.
  const double lambda2 = values.lambda2Volts.value_or(0);
  frame.lambda1 = LambdaText(values.lambda1Volts, ProbeShown(facts, 0), texts, locale);
  frame.lambda2 = LambdaText(lambda2, ProbeShown(facts, 1), texts, locale);
  frame.level = QString::number(values.gasLevel);
  frame.gasPressure = PressureText(values.gasPressureMilliBar, texts, locale);
  frame.mapPressure = PressureText(values.mapPressureMilliBar, texts, locale);
  frame.reducerTemp = TemperatureText(values.reducerCelsius, texts);
  frame.gasTemp = TemperatureText(values.gasCelsius, texts);

  const int status = values.status;
  frame.lambdaLabel1 =
      LambdaLabelOf(values.lambda1Volts, 0, (status & liverecord::kLambda1ActiveBit) != 0, facts);
  frame.lambdaLabel2 =
      LambdaLabelOf(lambda2, 1, (status & liverecord::kLambda2ActiveBit) != 0, facts);
  frame.cutoffShown = (status & liverecord::kCutoffBit) != 0;
  frame.openLoopShown = (status & liverecord::kOpenLoopBit) != 0;

  // The map marker takes the fuel colour: blue on gas, red on petrol.
  const bool onGas = (status & liverecord::kOnGasBit) != 0;
  frame.fuel = onGas ? texts.onGas : texts.onPetrol;
  frame.fuelColour = onGas ? BarColour::Blue : BarColour::Red;
  frame.markerColour = frame.fuelColour;
  SetMapSensor(frame, facts, texts);
  frame.auxiliary = values.auxiliary;
  return frame;
}

LiveBarFrame LiveBar::Tick(const std::optional<LiveValues>& record, const LiveBarFacts& facts) {
  if (record) {
    // Fields the new record lacks keep the previous tick's values, so a record without the second
    // bank does not blank bank 2.
    LiveValues next = *record;
    if (!next.lambda2Volts) next.lambda2Volts = last_.lambda2Volts;
    if (!next.gasMs2) next.gasMs2 = last_.gasMs2;
    if (!next.petrolMs2) next.petrolMs2 = last_.petrolMs2;
    last_ = next;
  }
  // With no record, the last good values are shown again; before any record arrives they are
  // LiveValues' defaults.
  return MakeLiveBarFrame(last_, facts, texts_, locale_);
}

LiveBarFacts LiveBarFactsOf(TStreamDati& data) {
  LiveBarFacts facts;
  facts.probeConfigFlag = data.ProbeConfigFlag();
  facts.twoProbes = data.HasTwoProbes();
  // The store numbers probes from 1, the arrays from 0.
  for (int probe = 0; probe < 2; ++probe) {
    facts.probeEnabled[probe] = data.GetProbeEnabled(probe + 1) != 0;
    facts.probeType[probe] = data.GetProbeType(probe + 1);
  }
  facts.lambdaThreshold = data.GetValue(datastore::kParamLambdaThreshold);
  facts.lambdaInverted = data.GetLambdaInverted() != 0;
  facts.mapSensorParam4 = data.GetMapSensorParam(4);
  facts.mapSensorParam5 = data.GetMapSensorParam(5);
  return facts;
}

LiveBarTexts LiveBarTextsOf(TTranslator& translator) {
  LiveBarTexts texts;
  struct Source {
    QString LiveBarTexts::*text;
    int id;
  };
  const Source sources[] = {
      {&LiveBarTexts::volt, kTextUnitVolt},
      {&LiveBarTexts::celsius, kTextUnitCelsius},
      {&LiveBarTexts::bar, kTextUnitBar},
      {&LiveBarTexts::rpm, kTextUnitRpm},
      {&LiveBarTexts::notAvailable, kTextNotAvailable},
      {&LiveBarTexts::onGas, kTextOnGas},
      {&LiveBarTexts::onPetrol, kTextOnPetrol},
      {&LiveBarTexts::sensorLowRange, kTextSensorLowRange},
      {&LiveBarTexts::sensorMidRange, kTextSensorMidRange},
      {&LiveBarTexts::sensorHighRange, kTextSensorHighRange},
      {&LiveBarTexts::sensorError, kTextSensorError},
  };
  // The defaults in LiveBarTexts stand in for a text the language has not got.
  for (const Source& source : sources) {
    // Each call starts from a fresh LiveBarTexts, so the fallback passed is always the built-in
    // text and never a previous language's.
    texts.*source.text = translator.GetStringCP(source.id, texts.*source.text);
  }
  return texts;
}

}  // namespace vehicle
