/*
 * Each step, decides whether the unit runs on petrol or gas and how long the gas injectors open on
 * each bank. Step calls MayChangeOver first, then picks the fuel by priority, counts petrol-to-gas
 * transitions in the store, drains the gas level and sets the loop flags, and finally calls
 * Inject, which finds the k-map cell and derives the gas times. State carries across steps in
 * state_ and wasAboveThreshold_; Reset clears both but keeps the gas level.
 */
#include "unit/GasControl.h"

#include <algorithm>

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "unit/UnitConfiguration.h"

namespace {

using datastore::kParamChangeOver;
using datastore::kParamChangeOverDelay;
using datastore::kParamChangeOvers;
using datastore::kParamGasDeadTime;
using datastore::kParamKMap;
using datastore::kParamKMapColAxis;
using datastore::kParamKMapRowAxis;
using datastore::kParamPetrolDeadTime;
using datastore::kParamPetrolTimeLimit;
using datastore::kParamPriming;
using datastore::kParamReducerTemperature;
using datastore::kParamSecondBankCorrection;
using datastore::kParamSecondChangeOverTemperature;
using datastore::kParamUnitState;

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
  const int rpmSetting = store.ScalarOr(kParamChangeOver, 0);
  // Bit 0 selects the mode, so 1601 means threshold 1600 in deceleration mode.
  const int threshold = rpmSetting & ~1;
  // The previous crossing state is taken before the update, and the update comes before every
  // early return, so crossings are tracked even while change-over is blocked.
  const bool wasAbove = wasAboveThreshold_;
  wasAboveThreshold_ = engine.rpm >= threshold;

  if ((store.ScalarOr(kParamUnitState, 0) & 1) != 0) return false;
  if (UnitOption(store, datastore::kOptionMonofuel)) {
    // A priming setting of 75 allows gas after 1500 ms of running.
    return engine.runningMs >= store.ScalarOr(kParamPriming, 0) * 20;
  }
  const SensorReadings sensors = ReadSensors(engine, store);
  // Raw temperature readings fall as temperature rises, so "warm" means at or below the raw
  // setting.
  const bool warm = sensors.reducerRaw <= store.ScalarOr(kParamReducerTemperature, 0) &&
                    sensors.gasRaw <= store.ScalarOr(kParamSecondChangeOverTemperature, 0);
  const bool delayOver = engine.runningMs >= store.ScalarOr(kParamChangeOverDelay, 0) * 1000;
  const bool petrolTimeOk =
      engine.petrolMs <= store.ScalarOr(kParamPetrolTimeLimit, 0) * TimeUnitMs(store);
  if (!warm || !delayOver || !petrolTimeOk) return false;
  if (rpmSetting == 0) return true;                           // start on gas
  if ((rpmSetting & 1) == 0) return engine.rpm >= threshold;  // in acceleration
  // Fires only on the step where rpm drops through the threshold, e.g. 1700 then 1500 with
  // threshold 1600.
  return wasAbove && engine.rpm < threshold;                  // in deceleration
}

void GasControl::Step(int ms, const EngineState& engine, ParameterStore& store,
                      std::optional<Fuel> forced) {
  const Fuel before = state_.fuel;
  // Called on every step, even when a branch below ignores it, so the crossing memory stays
  // current.
  const bool mayChangeOver = MayChangeOver(engine, store);
  // The last branch only switches petrol to gas; once on gas, only the branches above bring the
  // unit back to petrol.
  if (!engine.running) {
    state_.fuel = Fuel::Petrol;
  } else if (forced) {
    state_.fuel = *forced;
  } else if (UnitOption(store, datastore::kOptionPcSwitch)) {
    state_.fuel = UnitOption(store, datastore::kOptionPcFuelGas) ? Fuel::Gas : Fuel::Petrol;
  } else if ((store.ScalarOr(kParamUnitState, 0) & 1) != 0) {
    state_.fuel = Fuel::Petrol;  // a unit being set up again runs on petrol
  } else if (state_.fuel == Fuel::Petrol && mayChangeOver) {
    state_.fuel = Fuel::Gas;
  }
  // Forced and PC-switch transitions count too.
  if (before == Fuel::Petrol && state_.fuel == Fuel::Gas) {
    store.SetValue(kParamChangeOvers, store.ScalarOr(kParamChangeOvers, 0) + 1);
  }
  if (state_.fuel == Fuel::Gas && engine.running) {
    // One level unit is lost per two minutes on gas, never below 20: 170 becomes 169.5 after 60 s.
    state_.gasLevel = std::max(kLowestLevel, state_.gasLevel - ms * kLevelDropPerMs);
  }
  state_.synchronised = engine.running && engine.runningMs >= kSynchronisedMs;
  const bool probeWarm = engine.running && engine.runningMs >= kProbeWarmMs;
  // Open loop until the probe has been running 15 s, during cut-off, or above 0.8 bar manifold
  // pressure.
  state_.openLoop = !probeWarm || engine.cutoff || engine.mapBar > kOpenLoopMapBar;
  state_.lambda1Active = !state_.openLoop;
  state_.lambda2Active = !state_.openLoop && !HasOneProbe(store);
  // Runs last so it sees this step's fuel.
  Inject(engine, store);
}

void GasControl::Inject(const EngineState& engine, const ParameterStore& store) {
  const HeldParameter* kmap = store.Find(kParamKMap);
  // Without a k-map, the lookup uses a single cell, 0,0.
  const int rows = kmap != nullptr ? kmap->rows : 1;
  const int columns = kmap != nullptr ? kmap->columns : 1;
  const double unitMs = TimeUnitMs(store);
  // Cells are located even on petrol, so kRow and kColumn always show the operating point; rows
  // are looked up in time units.
  state_.kRow = CellIndex(store, kParamKMapRowAxis, rows - 1, engine.petrolMs / unitMs, rows - 1);
  state_.kColumn = CellIndex(store, kParamKMapColAxis, columns, engine.rpm, columns - 1);
  if (state_.fuel != Fuel::Gas || engine.petrolMs <= 0) {
    state_.gasMs = state_.gasMs2 = 0;
    return;
  }
  const double k = store.Get(kParamKMap, state_.kRow, state_.kColumn).value_or(kKUnity);
  const double petrolDeadMs = store.ScalarOr(kParamPetrolDeadTime, 0) * unitMs;
  const double gasDeadMs = store.ScalarOr(kParamGasDeadTime, 0) * unitMs;
  // Petrol 5 ms, petrol dead 0.3 ms, k 149, gas dead 1.1 ms gives 4.7 × 149 / 128 + 1.1 ≈ 6.57 ms.
  state_.gasMs = std::max(0.0, engine.petrolMs - petrolDeadMs) * k / kKUnity + gasDeadMs;
  const int correction = store.ElementOr(kParamSecondBankCorrection, state_.kColumn, 0);
  // The correction is a signed percentage: -5 gives 95 % of bank 1.
  state_.gasMs2 = state_.gasMs * (100 + correction) / 100.0;
}
