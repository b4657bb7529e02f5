#pragma once

#include <cstdint>
#include <optional>

#include "unit/VirtualEcuOptions.h"

// The car the unit is fitted to, as the unit's sensors see it.
struct EngineState {
  bool keyOn = false;
  bool running = false;
  double rpm = 0;
  double mapBar = 1.013;  // absolute manifold pressure
  double coolantC = 20;
  double reducerC = 20;       // the reducer is heated by the coolant
  double gasC = 20;           // gas leaving the reducer
  double gasPressureBar = 0;  // reducer pressure over the manifold
  double petrolMs = 0;        // injection time the car's own petrol unit commands
  bool accelerating = false;  // enrichment while the throttle opens
  bool cutoff = false;        // fuel cut while the engine is dragged down
  int runningMs = 0;          // since the engine started
  double lambdaPhase = 0;     // radians of the closed-loop mixture oscillation
  int starts = 0;
};

// A small engine: the driver sets a target speed, the speed, manifold pressure and petrol
// injection time follow it with lags, coolant, reducer and gas warm up while it runs, and the
// reducer pressure builds while the gas valves are open. Deterministic: the same steps give the
// same states.
class EngineModel {
 public:
  // `warm`: the engine starts at working temperature, as after a drive.
  EngineModel(EngineDriver driver, double ambientC, bool warm = false);

  void SetDriver(EngineDriver driver);
  // A technician holding the engine for the calibration: nothing = the driver's own way, 0 = at
  // idle, otherwise at that speed. Only while the driver keeps the engine running.
  void HoldRpm(std::optional<int> rpm) { hold_ = rpm; }
  void Step(int ms, bool gasValvesOpen);
  const EngineState& State() const { return state_; }

  // Gas coefficient the car needs with its injectors (what a calibration finds).
  static constexpr int kIdealCoefficient = 138;

 private:
  double IdleRpm() const;
  double TargetRpm() const;
  double Noise();

  EngineDriver driver_;
  double ambientC_;
  std::optional<int> hold_;
  int cycleMs_ = 0;
  std::uint32_t noiseState_ = 0x2545F491u;
  EngineState state_;
};
