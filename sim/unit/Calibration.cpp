#include "unit/Calibration.h"

#include <algorithm>
#include <cmath>

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "unit/EngineModel.h"
#include "unit/UnitConfiguration.h"

namespace {

using datastore::kParamCalibrationRpm;
using datastore::kParamCalibrationShift;
using datastore::kParamCalibrationTemperature;
using datastore::kParamKMap;
using datastore::kParamReducerTemperature;
using datastore::kParamTitle;
using datastore::kParamUnitState;

constexpr int kIdleCalibrationLimitRpm = 1000;  // at or below: calibrate at idle
constexpr int kSpeedToleranceRpm = 300;
constexpr double kIdleWindowLowRpm = 500;
constexpr double kIdleWindowHighRpm = 1200;
constexpr int kRunningRpm = 100;

// Rows and columns of the k-map whose mean is the "default k" the tool shows.
constexpr int kMeanRows = 12;
constexpr int kMeanColumns = 6;

// The plan of each step: how long it lasts, the fuel it runs on, whether the engine must stay in
// the speed window. Step 2 counts its time only while the engine is in the window.
struct StepPlan {
  int durationMs;
  std::optional<Fuel> fuel;
  bool needsSpeed;
};
constexpr StepPlan kPlan[] = {
    {1000, std::nullopt, false},  // 0 checking
    {1000, std::nullopt, false},  // 1 verifying the conditions
    {3000, std::nullopt, true},   // 2 waiting for the calibration speed
    {2000, Fuel::Petrol, true},   // 3-5 measuring on petrol
    {2000, Fuel::Petrol, true},   //
    {2000, Fuel::Petrol, true},   //
    {2000, Fuel::Gas, true},      // 6-9 adjusting on gas
    {2000, Fuel::Gas, true},      //
    {2000, Fuel::Gas, true},      //
    {2000, Fuel::Gas, true},      //
    {2000, Fuel::Gas, true},      // 10 verifying
    {1500, Fuel::Gas, false},     // 11 storing
    {0, std::nullopt, false},     // 12 done, waiting for the restart
};
static_assert(std::size(kPlan) == Calibration::kLastStep + 1);
constexpr int kSpeedStep = 2;
constexpr int kConditionStep = 1;
constexpr int kVerifyStep = 10;

}  // namespace

void Calibration::Start() {
  phase_ = Phase::Running;
  flags_ = 0;
  Enter(0);
}

void Calibration::Abort() {
  phase_ = Phase::Idle;
  flags_ = 0;
  Enter(0);
}

void Calibration::Enter(int step) {
  step_ = step;
  stepMs_ = 0;
}

int Calibration::DurationMs(int step) const {
  const int planned = kPlan[step].durationMs;
  return stepMsOverride_ > 0 && planned > 0 ? stepMsOverride_ : planned;
}

std::array<std::uint8_t, 2> Calibration::Status() const {
  return {static_cast<std::uint8_t>(step_), flags_};
}

std::optional<Fuel> Calibration::DemandedFuel() const {
  if (phase_ != Phase::Running) return std::nullopt;
  return kPlan[step_].fuel;
}

std::optional<int> Calibration::WantedRpm(const ParameterStore& store) const {
  if (phase_ != Phase::Running || step_ < kSpeedStep || step_ > kVerifyStep) return std::nullopt;
  const int rpm = store.ScalarOr(kParamCalibrationRpm, 0);
  return rpm > kIdleCalibrationLimitRpm ? rpm : 0;
}

bool Calibration::InSpeedWindow(double rpm, const ParameterStore& store) const {
  const int wanted = store.ScalarOr(kParamCalibrationRpm, 0);
  if (wanted <= kIdleCalibrationLimitRpm) {
    return rpm >= kIdleWindowLowRpm && rpm <= kIdleWindowHighRpm;
  }
  return std::abs(rpm - wanted) <= kSpeedToleranceRpm;
}

std::uint8_t Calibration::CheckConditions(const CalibrationInputs& inputs,
                                          const ParameterStore& store) const {
  std::uint8_t flags = 0;
  if (!inputs.keyOn) flags |= kNoKeyFlag;
  if (!inputs.running || inputs.rpm < kRunningRpm) flags |= kNoRpmFlag;
  if (step_ < kConditionStep || (step_ == kConditionStep && stepMs_ < DurationMs(step_))) {
    return flags;
  }
  flags |= extraFlags_;
  if (inputs.gasRaw > store.ScalarOr(kParamCalibrationTemperature, 0)) flags |= kGasColdFlag;
  if (inputs.reducerRaw > store.ScalarOr(kParamReducerTemperature, 0)) flags |= kReducerColdFlag;
  if ((store.ScalarOr(kParamUnitState, 0) & 1) != 0) flags |= kNotConfiguredFlag;
  if (UnitOption(store, datastore::kOptionMonofuel)) flags |= kMonofuelFlag;
  if (inputs.mapSensorFault) flags |= kMapSensorFlag;
  return flags;
}

void Calibration::Step(int ms, const CalibrationInputs& inputs, ParameterStore& store) {
  if (phase_ != Phase::Running || step_ == kLastStep) return;
  const StepPlan& plan = kPlan[step_];
  const bool inWindow = InSpeedWindow(inputs.rpm, store);
  if (step_ == kSpeedStep) {
    stepMs_ = inWindow ? stepMs_ + ms : 0;
  } else {
    stepMs_ += ms;
  }
  if (const std::uint8_t flags = CheckConditions(inputs, store); flags != 0) {
    flags_ = flags;
    phase_ = Phase::Failed;
    return;
  }
  if (plan.needsSpeed && step_ > kSpeedStep && !inWindow) {
    Enter(kSpeedStep);
    return;
  }
  if (stepMs_ < DurationMs(step_)) return;
  if (step_ == kVerifyStep) StoreResult(store);
  Enter(step_ + 1);
  if (step_ == kLastStep) phase_ = Phase::Done;
}

// Scales the whole k-map so that its mean over the first rows and columns becomes what the car
// needs; the configuration is then no longer the certified one.
void Calibration::StoreResult(ParameterStore& store) {
  const HeldParameter* kmap = store.Find(kParamKMap);
  if (kmap == nullptr) return;
  const int meanRows = std::min(kMeanRows, kmap->rows);
  const int meanColumns = std::min(kMeanColumns, kmap->columns);
  double sum = 0;
  for (int r = 0; r < meanRows; ++r) {
    for (int c = 0; c < meanColumns; ++c) sum += store.Get(kParamKMap, r, c).value_or(0);
  }
  const double mean = sum / (meanRows * meanColumns);
  if (mean <= 0) return;
  const double ratio = EngineModel::kIdealCoefficient / mean;
  for (int r = 0; r < kmap->rows; ++r) {
    for (int c = 0; c < kmap->columns; ++c) {
      const double cell = store.Get(kParamKMap, r, c).value_or(0) * ratio;
      store.Set(kParamKMap, r, c, std::clamp(static_cast<int>(std::lround(cell)), 0, 255));
    }
  }
  store.SetValue(kParamCalibrationShift,
                 static_cast<int>(std::lround(EngineModel::kIdealCoefficient - mean)));
  store.SetValue(kParamTitle, store.ScalarOr(kParamTitle, 0) & ~kCertifiedBit);
}
