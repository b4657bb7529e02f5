#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "link/LiveReadings.h"
#include "link/LiveRecord.h"

class TStreamDati;

namespace service {

// What the readings are judged and labelled by, read once when the window opens.
struct CalibrationReadingSettings {
  liverecord::LambdaJudgement lambda;  // probe 1
  QString volt;                        // unit of the lambda reading
  QString gas;                         // fuel shown on gas
  QString petrol;                      // fuel shown on petrol, cut to four characters
  QString notAvailable;                // a probe switched off
  QLocale locale;
};
CalibrationReadingSettings ReadCalibrationReadingSettings(TStreamDati& data, const QLocale& locale);

// The texts of one tick.
struct CalibrationReadingTexts {
  QString rpm;
  QString gasTime;
  QString petrolTime;
  QString reducerTemp;
  QString gasTemp;
  QString pressure;  // mean of the last ten samples, bar
  QString fuel;
  bool onGas = false;
  QString lambda;
  liverecord::LambdaColour lambdaColour = liverecord::LambdaColour::ButtonFace;
};

// The engine values the calibration window shows while it runs, from the live values record.
class CalibrationReadings {
 public:
  explicit CalibrationReadings(const CalibrationReadingSettings& settings);

  // One tick; nothing decoded (no read yet, a short record) shows the last values again, and
  // their pressure enters the ring again.
  const CalibrationReadingTexts& Tick(const std::optional<liverecord::LiveValues>& decoded);
  const CalibrationReadingTexts& Texts() const { return texts_; }

 private:
  QString LambdaText(double volts) const;

  CalibrationReadingSettings settings_;
  liverecord::LiveValues values_;
  liverecord::PressureRing pressures_;
  CalibrationReadingTexts texts_;
};

}  // namespace service
