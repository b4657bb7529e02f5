#include "unit/GasControl.h"

#include <algorithm>

#include "unit/UnitConfiguration.h"

namespace {

constexpr int kConfigured = 1;
constexpr int kChangeOverReducerRaw = 15;
constexpr int kChangeOverDelayS = 17;
constexpr int kSecondBankCorrection = 1182;
constexpr int kKMap = 84;
constexpr int kChangeOvers = 68;
constexpr int kPrimingFiftieths = 110;
constexpr int kChangeOverSecondRaw = 117;
constexpr int kChangeOverRpm = 528;
constexpr int kPetrolDeadTime = 637;
constexpr int kGasDeadTime = 638;
constexpr int kPetrolTimeLimit = 658;
constexpr int kKMapRowAxis = 1591;
constexpr int kKMapColumnAxis = 1597;

constexpr int kMonofuelOption = 0;
constexpr int kPcSwitchOption = 4;
constexpr int kPcFuelOption = 5;

constexpr int kProbeWarmMs = 15000;
constexpr int kSynchronisedMs = 2000;
constexpr double kOpenLoopMapBar = 0.8;
constexpr double kKUnity = 128;  // k-map coefficient of a gas time equal to the petrol time
constexpr double kLevelDropPerMs = 1.0 / 120000;
constexpr double kLowestLevel = 20;

// First index whose breakpoint lies above `value`, or the last cell.
int CellIndex(const ParameterStore& store, int axis, int breakpoints, double value, int last) {
  for (int i = 0; i < breakpoints; ++i) {
    if (value < store.ElementOr(axis, i, 0)) return std::min(i, last);
  }
  return last;
}

}  // namespace

void GasControl::Reset() {
  const double level = state_.gasLevel;
  state_ = GasControlState{};
  state_.gasLevel = level;
  wasAboveThreshold_ = false;
}

bool GasControl::MayChangeOver(const EngineState& engine, const ParameterStore& store) {
  const int rpmSetting = store.ScalarOr(kChangeOverRpm, 0);
  const int threshold = rpmSetting & ~1;
  const bool wasAbove = wasAboveThreshold_;
  wasAboveThreshold_ = engine.rpm >= threshold;

  if ((store.ScalarOr(kConfigured, 0) & 1) != 0) return false;
  if (UnitOption(store, kMonofuelOption)) {
    return engine.runningMs >= store.ScalarOr(kPrimingFiftieths, 0) * 20;
  }
  const SensorReadings sensors = ReadSensors(engine, store);
  const bool warm = sensors.reducerRaw <= store.ScalarOr(kChangeOverReducerRaw, 0) &&
                    sensors.gasRaw <= store.ScalarOr(kChangeOverSecondRaw, 0);
  const bool delayOver = engine.runningMs >= store.ScalarOr(kChangeOverDelayS, 0) * 1000;
  const bool petrolTimeOk =
      engine.petrolMs <= store.ScalarOr(kPetrolTimeLimit, 0) * TimeUnitMs(store);
  if (!warm || !delayOver || !petrolTimeOk) return false;
  if (rpmSetting == 0) return true;                           // start on gas
  if ((rpmSetting & 1) == 0) return engine.rpm >= threshold;  // in acceleration
  return wasAbove && engine.rpm < threshold;                  // in deceleration
}

void GasControl::Step(int ms, const EngineState& engine, ParameterStore& store,
                      std::optional<Fuel> forced) {
  const Fuel before = state_.fuel;
  const bool mayChangeOver = MayChangeOver(engine, store);
  if (!engine.running) {
    state_.fuel = Fuel::Petrol;
  } else if (forced) {
    state_.fuel = *forced;
  } else if (UnitOption(store, kPcSwitchOption)) {
    state_.fuel = UnitOption(store, kPcFuelOption) ? Fuel::Gas : Fuel::Petrol;
  } else if ((store.ScalarOr(kConfigured, 0) & 1) != 0) {
    state_.fuel = Fuel::Petrol;  // a unit being set up again runs on petrol
  } else if (state_.fuel == Fuel::Petrol && mayChangeOver) {
    state_.fuel = Fuel::Gas;
  }
  if (before == Fuel::Petrol && state_.fuel == Fuel::Gas) {
    store.SetValue(kChangeOvers, store.ScalarOr(kChangeOvers, 0) + 1);
  }
  if (state_.fuel == Fuel::Gas && engine.running) {
    state_.gasLevel = std::max(kLowestLevel, state_.gasLevel - ms * kLevelDropPerMs);
  }
  state_.synchronised = engine.running && engine.runningMs >= kSynchronisedMs;
  const bool probeWarm = engine.running && engine.runningMs >= kProbeWarmMs;
  state_.openLoop = !probeWarm || engine.cutoff || engine.mapBar > kOpenLoopMapBar;
  state_.lambda1Active = !state_.openLoop;
  state_.lambda2Active = !state_.openLoop && !HasOneProbe(store);
  Inject(engine, store);
}

void GasControl::Inject(const EngineState& engine, const ParameterStore& store) {
  const HeldParameter* kmap = store.Find(kKMap);
  const int rows = kmap != nullptr ? kmap->rows : 1;
  const int columns = kmap != nullptr ? kmap->columns : 1;
  const double unitMs = TimeUnitMs(store);
  state_.kRow = CellIndex(store, kKMapRowAxis, rows - 1, engine.petrolMs / unitMs, rows - 1);
  state_.kColumn = CellIndex(store, kKMapColumnAxis, columns, engine.rpm, columns - 1);
  if (state_.fuel != Fuel::Gas || engine.petrolMs <= 0) {
    state_.gasMs = state_.gasMs2 = 0;
    return;
  }
  const double k = store.Get(kKMap, state_.kRow, state_.kColumn).value_or(kKUnity);
  const double petrolDeadMs = store.ScalarOr(kPetrolDeadTime, 0) * unitMs;
  const double gasDeadMs = store.ScalarOr(kGasDeadTime, 0) * unitMs;
  state_.gasMs = std::max(0.0, engine.petrolMs - petrolDeadMs) * k / kKUnity + gasDeadMs;
  const int correction = store.ElementOr(kSecondBankCorrection, state_.kColumn, 0);
  state_.gasMs2 = state_.gasMs * (100 + correction) / 100.0;
}
