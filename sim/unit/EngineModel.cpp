/*
 * Simulates the engine as the unit's sensors see it, moving every quantity toward a target through
 * first-order lags. SetDriver decides whether it runs. Step advances the cycle clock, then updates
 * speed, manifold pressure from the throttle state that speed implies, the coolant-reducer-gas
 * temperature chain, reducer pressure, lambda phase, and last the petrol time. The noise is a
 * fixed-seed xorshift, so identical calls give identical states.
 */
#include "unit/EngineModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kAtmosphereBar = 1.013;
constexpr double kWarmCoolantC = 88;
constexpr double kWarmIdleRpm = 820;
constexpr double kColdIdleExtraRpm = 330;
constexpr double kRevRpm = 2600;
constexpr double kRegulatedPressureBar = 1.10;

// The driver's round in Cycle mode: idle, blip up to revving speed, hold, back to idle.
constexpr int kCycleMs = 50000;
constexpr int kRevStartMs = 30000;
constexpr int kRevEndMs = 40000;

// First-order lags, seconds.
constexpr double kRpmRiseLagS = 0.6;
constexpr double kRpmFallLagS = 0.9;
constexpr double kMapLagS = 0.25;
constexpr double kCoolantWarmLagS = 240;
constexpr double kCoolantCoolLagS = 1200;
constexpr double kReducerLagS = 45;
constexpr double kGasLagS = 90;
constexpr double kPressureBuildLagS = 1.0;
constexpr double kPressureLeakLagS = 30;

// Share of the reducer's warmth over ambient that the gas takes on.
constexpr double kGasWarmShare = 0.75;

// Throttle states, read from how far the speed is from what the driver wants.
constexpr double kAccelerationMarginRpm = 150;
constexpr double kCutoffMarginRpm = 300;
constexpr double kCutoffMinimumRpm = 1200;

// Manifold pressure (bar absolute) at idle, and while accelerating or in cut-off.
constexpr double kIdleMapBar = 0.34;
constexpr double kAcceleratingMapBar = 0.85;
constexpr double kCutoffMapBar = 0.22;

// Exact for any step length: the gap shrinks by exp(-dt/lag). Example: from 0 toward 820 rpm with
// a 0.6 s lag, a 100 ms step reaches about 126 rpm.
double Approach(double value, double target, double lagS, double dtS) {
  return value + (target - value) * (1.0 - std::exp(-dtS / lagS));
}

}  // namespace

EngineModel::EngineModel(EngineDriver driver, double ambientC, bool warm)
    : driver_(driver), ambientC_(ambientC) {
  state_.coolantC = state_.reducerC = state_.gasC = ambientC;
  if (warm) {
    state_.coolantC = state_.reducerC = kWarmCoolantC;
    // Ambient 20 °C gives gas at 71 °C.
    state_.gasC = ambientC + kGasWarmShare * (kWarmCoolantC - ambientC);
  }
  SetDriver(driver);
}

void EngineModel::SetDriver(EngineDriver driver) {
  driver_ = driver;
  state_.keyOn = driver != EngineDriver::KeyOff;
  const bool run = driver == EngineDriver::Idle || driver == EngineDriver::Cycle;
  // Only a stopped engine is started, so repeating a running driver keeps runningMs and the start
  // count.
  if (run && !state_.running) {
    state_.running = true;
    state_.runningMs = 0;
    ++state_.starts;
    cycleMs_ = 0;
  } else if (!run) {
    state_.running = false;
    state_.rpm = 0;
    state_.runningMs = 0;
  }
}

double EngineModel::IdleRpm() const {
  // Idle is 1150 rpm at 20 °C or below, 985 at 50 °C, and 820 from 80 °C up.
  const double cold = std::clamp((80.0 - state_.coolantC) / 60.0, 0.0, 1.0);
  return kWarmIdleRpm + kColdIdleExtraRpm * cold;
}

double EngineModel::TargetRpm() const {
  if (!state_.running) return 0;
  // A hold of 0 means idle at the current coolant temperature.
  if (hold_) return *hold_ > 0 ? *hold_ : IdleRpm();
  const bool revving =
      driver_ == EngineDriver::Cycle && cycleMs_ >= kRevStartMs && cycleMs_ < kRevEndMs;
  return revving ? kRevRpm : IdleRpm();
}

double EngineModel::Noise() {
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<double>(noiseState_ % 2001) / 1000.0 - 1.0;  // -1 ... 1
}

void EngineModel::Step(int ms, bool gasValvesOpen) {
  const double dt = ms / 1000.0;
  EngineState& s = state_;
  if (s.running) {
    s.runningMs += ms;
    // The round clock stands still while the engine is off.
    cycleMs_ = (cycleMs_ + ms) % kCycleMs;
  }

  const double target = TargetRpm();
  s.accelerating = s.running && target > s.rpm + kAccelerationMarginRpm;
  // Example: falling from 2600 toward an 820 target, cut-off lasts while the speed is above 1200.
  s.cutoff = s.running && target < s.rpm - kCutoffMarginRpm && s.rpm > kCutoffMinimumRpm;
  if (s.running) {
    s.rpm = Approach(s.rpm, target, target > s.rpm ? kRpmRiseLagS : kRpmFallLagS, dt);
    s.rpm = std::max(0.0, s.rpm + 8.0 * Noise());
  }

  double mapTarget = kAtmosphereBar;
  if (s.running) {
    // A free-revving engine pulls a slightly deeper vacuum the faster it turns.
    mapTarget = std::clamp(kIdleMapBar - 0.02 * (s.rpm - kWarmIdleRpm) / 1000.0, 0.26, 0.36);
    if (s.accelerating) mapTarget = kAcceleratingMapBar;
    if (s.cutoff) mapTarget = kCutoffMapBar;
  }
  s.mapBar = Approach(s.mapBar, mapTarget, kMapLagS, dt);

  s.coolantC = s.running ? Approach(s.coolantC, kWarmCoolantC, kCoolantWarmLagS, dt)
                         : Approach(s.coolantC, ambientC_, kCoolantCoolLagS, dt);
  s.reducerC = Approach(s.reducerC, s.coolantC, kReducerLagS, dt);
  s.gasC = Approach(s.gasC, ambientC_ + kGasWarmShare * (s.reducerC - ambientC_), kGasLagS, dt);

  // Noise is drawn here every step, running or not, so the sequence advances even with the engine
  // off.
  const double pressureTarget = kRegulatedPressureBar + 0.01 * Noise();
  // Pressure builds with a 1 s lag only while the valves are open and the engine runs; otherwise
  // it leaks with a 30 s lag.
  s.gasPressureBar = gasValvesOpen && s.running
                         ? Approach(s.gasPressureBar, pressureTarget, kPressureBuildLagS, dt)
                         : Approach(s.gasPressureBar, 0.0, kPressureLeakLagS, dt);

  // About 0.7 Hz at warm idle and 2.2 Hz at 2600 rpm; a stopped engine keeps cycling at 0.35 Hz.
  const double hz = 0.7 * std::clamp(s.rpm / kWarmIdleRpm, 0.5, 3.5);
  s.lambdaPhase = std::fmod(s.lambdaPhase + 2 * std::numbers::pi * hz * dt, 2 * std::numbers::pi);

  // The petrol unit meters by load, richer while cold, trimmed by its own lambda loop.
  if (s.running && !s.cutoff) {
    const double cold = std::clamp((70.0 - s.coolantC) / 50.0, 0.0, 1.0);
    const double trim = 1.0 + 0.03 * std::sin(s.lambdaPhase);
    // Warm idle at 0.34 bar gives about 2.67 ms before the ±3% trim.
    s.petrolMs = (0.9 + 5.2 * s.mapBar * (1.0 + 0.35 * cold)) * trim;
  } else {
    s.petrolMs = 0;
  }
}
