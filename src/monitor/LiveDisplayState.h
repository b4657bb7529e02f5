#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

#include "link/LiveReadings.h"
#include "link/LiveRecord.h"
#include "monitor/AcquisitionWriter.h"
#include "monitor/LiveDisplayRules.h"

class TStreamDati;

namespace monitor {

// What the live display reads from the data store once, when it opens.
struct LiveDisplaySettings {
  LambdaRange lambdaRange;
  float threshold = 0;  // volts; compared as the unit stores it, in single precision
  bool inverted = false;
  bool probeConfigFlag = false;
  std::array<bool, 2> probeEnabled{};
  std::array<int, 2> probeType{};
  bool twoProbes = false;
  int model = 0;
  bool mapSensorOnOption = false;  // option 12: the built-in MAP scale
  bool showMap = false;            // option 13
  int mapSensorP2 = 0;
  int mapSensorP3 = 0;
};
LiveDisplaySettings ReadLiveDisplaySettings(TStreamDati& data);
// The live record the data store's last refresh read, decoded; nothing when that refresh did not
// get it (a silent unit, a closed link) or it is too short: the values then stand.
std::optional<liverecord::LiveValues> CurrentLiveValues(const TStreamDati& data);

// Pixel sizes of the controls the rules fill.
struct LiveDisplayGeometry {
  int columnFullHeight = 0;
  std::array<int, 2> lambdaPanelWidth{};
};

// The units appended to the readings, in the user's language.
struct LiveUnitTexts {
  QString volt;
  QString celsius;
  QString bar;
  QString ms;
  QString notAvailable;  // a probe switched off
};

using BarColour = liverecord::LambdaColour;

// Everything one tick shows.
struct LiveDisplayFrame {
  int rpm = 0;
  int previousRpm = 0;
  QString rpmText;
  QString pressureText;
  QString mapText;
  QString gasTimeText;
  QString petrolTimeText;
  std::array<QString, 2> temperatureText;  // reducer, gas
  std::array<int, 2> columnHeight{};       // reducer, gas
  bool onGas = false;
  std::array<QString, 2> lambdaText;
  std::array<int, 2> lambdaWidth{};
  std::array<BarColour, 2> lambdaColour{BarColour::ButtonFace, BarColour::ButtonFace};
  // The values came from a record read for this tick; otherwise they stand from an earlier one
  // and the window shows them as not current.
  bool current = false;
};

// The window's state between ticks: the values last decoded, the rpm of the tick before and the
// ring of the last ten gas pressures (hundredths of a bar) whose integer mean is shown.
class LiveDisplayState {
 public:
  LiveDisplayState(const LiveDisplaySettings& settings, const LiveDisplayGeometry& geometry,
                   const LiveUnitTexts& units, const QLocale& locale);

  // One tick with the record just read; nothing (no record read for this tick, a short one)
  // keeps the values standing and not current, and so does each second-bank field the record did
  // not hold. Standing values are no readings: the pressure's mean does not take them.
  const LiveDisplayFrame& Tick(const std::optional<liverecord::LiveValues>& decoded);
  // A read failed: the values shown stand from now on, until the next record.
  const LiveDisplayFrame& NotCurrent();
  const LiveDisplayFrame& Frame() const { return frame_; }
  int PressureAverage() const { return pressures_.Average(); }
  // The sample line of this tick for a recording started `elapsedMs` ago.
  AcquisitionSample Sample(std::int64_t elapsedMs) const;
  // The sample a recording writes for this tick: none while the values stand, so that a file
  // never holds a value twice as if read twice (the time column jumps over the silence).
  std::optional<AcquisitionSample> SampleToRecord(std::int64_t elapsedMs) const;
  int Probes() const { return settings_.twoProbes ? 2 : 1; }

 private:
  void Take(const liverecord::LiveValues& decoded);
  void ShowLambda(int probe, double volts, int activeBit);
  BarColour LambdaColour(int probe, double volts, int activeBit) const;
  double MapBar() const;
  QString WithUnit(const QString& number, const QString& unit) const;

  LiveDisplaySettings settings_;
  LiveDisplayGeometry geometry_;
  LiveUnitTexts units_;
  QLocale locale_;
  liverecord::LiveValues values_;
  double lambda2Volts_ = 0;
  double gasMs2_ = 0;
  double petrolMs2_ = 0;
  liverecord::PressureRing pressures_;
  LiveDisplayFrame frame_;
};

}  // namespace monitor
