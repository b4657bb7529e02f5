#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "unit/GasControl.h"
#include "unit/ParameterStore.h"

// What the calibration watches on each step.
struct CalibrationInputs {
  bool keyOn = false;
  bool running = false;
  double rpm = 0;
  int reducerRaw = 255;  // sensor readings (raw falls as the temperature rises)
  int gasRaw = 255;
  bool mapSensorFault = false;
};

// The unit's automatic idle calibration (commands 19, 20, 21): steps 0 ... 12 over time.
// 0-1 check the conditions, 2 waits for the engine at the calibration speed (parameter 662, or
// idle when it is 1000 or less), 3-5 measure on petrol, 6-9 adjust on gas, 10 verifies, 11
// stores the new k-map, 12 waits for the restart (command 18). Conditions that fail raise the
// error flags and stop it; leaving the speed window during 3-10 goes back to step 2.
class Calibration {
 public:
  static constexpr std::uint8_t kGasColdFlag = 0x01;
  static constexpr std::uint8_t kReducerColdFlag = 0x02;
  static constexpr std::uint8_t kNoKeyFlag = 0x04;
  static constexpr std::uint8_t kNoRpmFlag = 0x08;
  static constexpr std::uint8_t kNotConfiguredFlag = 0x10;
  static constexpr std::uint8_t kMonofuelFlag = 0x20;
  static constexpr std::uint8_t kMapSensorFlag = 0x40;
  static constexpr int kLastStep = 12;

  // `stepMs`: each timed step lasts this long instead of its planned time (0: as planned).
  // `extraFlags`: raised at the condition check besides those of unmet conditions.
  explicit Calibration(int stepMs = 0, std::uint8_t extraFlags = 0)
      : stepMsOverride_(stepMs), extraFlags_(extraFlags) {}

  void Start();
  void Abort();
  bool IsRunning() const { return phase_ == Phase::Running; }
  // Reply of the status command: current step, error flags.
  std::array<std::uint8_t, 2> Status() const;

  void Step(int ms, const CalibrationInputs& inputs, ParameterStore& store);

  // The fuel the current step demands, and the speed the technician is asked to hold
  // (0 = idle); nothing when the calibration does not care.
  std::optional<Fuel> DemandedFuel() const;
  std::optional<int> WantedRpm(const ParameterStore& store) const;

 private:
  enum class Phase { Idle, Running, Failed, Done };

  std::uint8_t CheckConditions(const CalibrationInputs& inputs, const ParameterStore& store) const;
  bool InSpeedWindow(double rpm, const ParameterStore& store) const;
  void Enter(int step);
  int DurationMs(int step) const;
  static void StoreResult(ParameterStore& store);

  Phase phase_ = Phase::Idle;
  int step_ = 0;
  int stepMs_ = 0;
  std::uint8_t flags_ = 0;
  int stepMsOverride_;
  std::uint8_t extraFlags_;
};
