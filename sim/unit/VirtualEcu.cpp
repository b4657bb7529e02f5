/*
 * Ties the unit's parts together behind a readiness gate and a fixed-step clock. The constructor
 * fills the store for a clamped k-map size, applies the unit setup, then publishes readiness; each
 * later change of readiness is published again through UpdateState. Data exchanges are forwarded
 * to ParameterAccess only while IsReady holds, and live reads encode the engine and gas state.
 * Advance feeds elapsed time in 50 ms ticks. Each tick steps the engine model and then, when
 * ready, calibration, gas control, fault recording and the start counter, in that order.
 */
#include "unit/VirtualEcu.h"

#include <algorithm>
#include <utility>

#include "contracts/ParameterNumbers.h"
#include "unit/DataCode.h"
#include "unit/LiveRecord.h"
#include "unit/UnitConfiguration.h"
#include "unit/UnitSetup.h"

namespace {

constexpr int kTickMs = 50;
using datastore::kParamEngineStarts;
using datastore::kParamReadiness;
constexpr std::int32_t kBootingState = 0;

// For example, 1 row and 300 columns become 2 rows and 255 columns.
KMapSize KMapSizeOf(const VirtualEcuOptions& options) {
  // Row codes carry the column count in 8 bits; the row axis needs at least one breakpoint.
  return {std::clamp(options.kmapRows, 2, 255), std::clamp(options.kmapColumns, 1, 255)};
}

}  // namespace

VirtualEcu::VirtualEcu(const VirtualEcuOptions& options)
    : options_(options),
      store_(KMapSizeOf(options)),
      access_(store_, options_),
      engine_(options.driver, options.ambientC, options.warmEngine),
      calibration_(options.calibrationStepMs, options.calibrationFlags),
      recorder_(options.faults),
      firmwareMajor_(options.firmwareMajor),
      firmwareMinor_(options.firmwareMinor),
      applicationValid_(options.applicationValid) {
  ApplyUnitSetup(store_, options_);
  // Sets the readiness parameter from the start to kReadyState or kBootingState instead of leaving
  // it at its factory value.
  UpdateState();
}

std::array<std::uint8_t, 5> VirtualEcu::Identity() const {
  // Each value is cut to its low 8 bits.
  return {static_cast<std::uint8_t>(options_.customerCode),
          static_cast<std::uint8_t>(options_.model), static_cast<std::uint8_t>(firmwareMinor_),
          static_cast<std::uint8_t>(firmwareMajor_), static_cast<std::uint8_t>(options_.subModel)};
}

bool VirtualEcu::IsReady() const {
  return applicationValid_ && !programming_ && restartLeftMs_ == 0;
}

void VirtualEcu::UpdateState() {
  store_.SetValue(kParamReadiness, IsReady() ? kReadyState : kBootingState);
}

EcuStatus VirtualEcu::Read(std::uint32_t code, std::vector<std::int32_t>& out) {
  if (!IsReady() && code != kParamReadiness) return EcuStatus::NotReady;
  return access_.Read(code, out);
}

EcuStatus VirtualEcu::ReadElement(std::uint32_t code, int index, std::vector<std::int32_t>& out) {
  if (!IsReady()) return EcuStatus::NotReady;
  return access_.ReadElement(code, index, out);
}

EcuStatus VirtualEcu::Write(std::uint32_t code, std::int32_t value) {
  if (!IsReady()) return EcuStatus::NotReady;
  return access_.Write(code, value);
}

EcuStatus VirtualEcu::WriteElement(std::uint32_t code, int index, std::int32_t value) {
  if (!IsReady()) return EcuStatus::NotReady;
  return access_.WriteElement(code, index, value);
}

EcuStatus VirtualEcu::WriteCell(std::uint32_t code, int row, int column, std::int32_t value) {
  if (!IsReady()) return EcuStatus::NotReady;
  return access_.WriteCell(code, row, column, value);
}

EcuStatus VirtualEcu::WriteRow(std::uint32_t code, int row,
                               const std::vector<std::int32_t>& values) {
  if (!IsReady()) return EcuStatus::NotReady;
  return access_.WriteRow(code, row, values);
}

EcuStatus VirtualEcu::WriteBlock(std::uint32_t code, const std::vector<std::int32_t>& values) {
  if (!IsReady()) return EcuStatus::NotReady;
  return access_.WriteBlock(code, values);
}

EcuStatus VirtualEcu::ReadLive(std::uint32_t liveCode, std::vector<std::uint8_t>& out) {
  if (!IsReady()) return EcuStatus::NotReady;
  if (liveCode == kLiveValuesCode) {
    out = EncodeLiveRecord(engine_.State(), gas_.State(), store_);
    return EcuStatus::Ok;
  }
  if (liveCode == kSerialWatchCode) {
    std::vector<std::int32_t> serial;
    const EcuStatus status = access_.Read(kSerialWatchCode, serial);
    if (status != EcuStatus::Ok) return status;
    out.clear();
    // Each element keeps only its low 8 bits as one character byte.
    for (const std::int32_t ch : serial) out.push_back(static_cast<std::uint8_t>(ch & 0xFF));
    return EcuStatus::Ok;
  }
  return EcuStatus::NotHeld;
}

void VirtualEcu::Advance(int ms) {
  if (ms <= 0) return;
  pendingMs_ += ms;
  // Time short of a whole tick is carried over: Advance(30) twice gives one 50 ms tick and keeps
  // 10 ms.
  while (pendingMs_ >= kTickMs) {
    Tick(kTickMs);
    pendingMs_ -= kTickMs;
  }
}

void VirtualEcu::Tick(int ms) {
  poweredMs_ += ms;
  restartLeftMs_ = std::max(0, restartLeftMs_ - ms);
  // Checked after the countdown, so the tick that brings restartLeftMs_ to 0 already serves.
  const bool serving = IsReady();
  // Outside service the engine is released from any held speed and never runs on gas.
  engine_.HoldRpm(serving ? calibration_.WantedRpm(store_) : std::nullopt);
  engine_.Step(ms, serving && gas_.State().fuel == Fuel::Gas);
  const EngineState& engine = engine_.State();
  if (serving) {
    // The calibration moves first, so that the fuel follows its step within the same tick.
    const SensorReadings sensors = ReadSensors(engine, store_);
    const bool mapFault = recorder_.FaultPresent(DiagnosticRecorder::kMapSensorFault, poweredMs_);
    calibration_.Step(
        ms,
        {engine.keyOn, engine.running, engine.rpm, sensors.reducerRaw, sensors.gasRaw, mapFault},
        store_);
    gas_.Step(ms, engine, store_, calibration_.DemandedFuel());
    recorder_.Step(ms, poweredMs_, engine.running, gas_.State().fuel, store_);
    // Adds the difference, so several starts within one tick all count. Starts during ticks that
    // do not serve are added on the next serving tick, because startsSeen_ only moves here.
    if (engine.starts != startsSeen_) {
      store_.SetValue(kParamEngineStarts,
                      store_.ScalarOr(kParamEngineStarts, 0) + engine.starts - startsSeen_);
      startsSeen_ = engine.starts;
    }
  }
  UpdateState();
}

void VirtualEcu::Restart() {
  // At least one tick long: with restartMs 120 the countdown goes 70, 20, 0, and the unit is ready
  // again after the third tick; with 0 it still takes one tick.
  restartLeftMs_ = std::max(options_.restartMs, kTickMs);
  restartRequested_ = true;
  sessionOpen_ = false;
  calibration_.Abort();
  gas_.Reset();
  // The readiness parameter reads kBootingState at once, before any tick.
  UpdateState();
}

bool VirtualEcu::TakeRestartRequest() {
  // Returns the flag and clears it, so each restart is reported once.
  return std::exchange(restartRequested_, false);
}
