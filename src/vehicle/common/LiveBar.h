#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "link/LiveRecord.h"

class TStreamDati;
class TTranslator;

// The bar of live engine values along the top of the vehicle configuration window: what each
// of its labels shows on one tick, worked out without any window.
namespace vehicle {

enum class BarColour { Green, Red, Blue, SkyBlue, MoneyGreen, ToolTipBackground };

// What the data store knows that the bar needs, read once per tick.
struct LiveBarFacts {
  bool probeConfigFlag = false;
  bool twoProbes = false;
  bool probeEnabled[2] = {true, false};  // probes 1 and 2
  int probeType[2] = {0, 0};
  double lambdaThreshold = 0;  // volts
  bool lambdaInverted = false;
  int mapSensorParam4 = 0;
  int mapSensorParam5 = 0;
};

// Units and names in the current language.
struct LiveBarTexts {
  QString volt = QStringLiteral("V");
  QString celsius = QStringLiteral("°C");
  QString bar = QStringLiteral("bar");
  QString rpm = QStringLiteral("rpm");
  QString notAvailable = QStringLiteral("n.d.");
  QString onGas = QStringLiteral("GAS");
  QString onPetrol = QStringLiteral("BENZINA");
  QString sensorLowRange = QStringLiteral("Sensore DIR013");
  QString sensorMidRange = QStringLiteral("Sensore DUR025");
  QString sensorHighRange = QStringLiteral("Sensore DOV030");
  QString sensorError = QStringLiteral("Errore sensore");
};

struct LambdaLabel {
  BarColour colour = BarColour::Red;
  bool enabled = false;
};

struct LiveBarFrame {
  QString rpm;
  QString gasMs;
  QString petrolMs;
  // Bank 2 injection times: shown only on installations with two probes.
  std::optional<QString> gasMs2;
  std::optional<QString> petrolMs2;
  QString lambda1;
  QString lambda2;
  QString level;
  QString gasPressure;
  QString mapPressure;
  QString reducerTemp;
  QString gasTemp;
  LambdaLabel lambdaLabel1;
  LambdaLabel lambdaLabel2;
  bool cutoffShown = false;
  bool openLoopShown = false;
  QString fuel;
  BarColour fuelColour = BarColour::Red;
  // Of the live operating point drawn on the maps.
  BarColour markerColour = BarColour::Blue;
  QString mapSensor;
  BarColour mapSensorColour = BarColour::Red;
  int auxiliary = 0;  // bit 0: acceleration enrichment, for the calibration tab
};

// Keeps the values of the last good read: a record too short for the fixed part leaves them
// all, one too short for the second bank leaves that bank's.
class LiveBar {
 public:
  LiveBar(LiveBarTexts texts, QLocale locale) : texts_(std::move(texts)), locale_(locale) {}

  void SetTexts(LiveBarTexts texts) { texts_ = std::move(texts); }
  LiveBarFrame Tick(const std::optional<liverecord::LiveValues>& record, const LiveBarFacts& facts);

 private:
  LiveBarTexts texts_;
  QLocale locale_;
  liverecord::LiveValues last_;
};

// The bar's labels from one decoded record; exposed so that a frame can be checked on its own.
LiveBarFrame MakeLiveBarFrame(const liverecord::LiveValues& values, const LiveBarFacts& facts,
                              const LiveBarTexts& texts, const QLocale& locale);

LiveBarFacts LiveBarFactsOf(TStreamDati& data);
LiveBarTexts LiveBarTextsOf(TTranslator& translator);

}  // namespace vehicle
