/*
 * Translates the unit's stored values into the idle and high-speed strategies the tab shows, and
 * each strategy back into the values to write. It also decides whether the strategies may be
 * chosen and whether the injection sequence may be learnt now. Each strategy's written setting
 * reads back as that same strategy.
 */
#include "vehicle/pages/PetrolStrategyRules.h"

namespace vehicle {
namespace {

constexpr int kIdleRpm = 1100;
constexpr HighSpeedSetting kHighSpeedGas{8500, 30};
constexpr HighSpeedSetting kHighSpeedPetrol{4500, 15};
constexpr int kFirstFamilyWithPetrolStrategies = 2;
constexpr int kLearningMaxRpm = 1500;

}  // namespace

IdleStrategy IdleStrategyOf(bool petrolAtIdle, int idleRpm) {
  // A unit with the option set but no idle speed still returns to petrol at idle.
  if (petrolAtIdle) return idleRpm != 0 ? IdleStrategy::Petrol : IdleStrategy::ReturnToPetrol;
  // Without the option, any non-zero idle speed reads as return to petrol, and only 0 reads as
  // gas.
  return idleRpm != 0 ? IdleStrategy::ReturnToPetrol : IdleStrategy::Gas;
}

IdleSetting IdleSettingOf(IdleStrategy strategy) {
  // Gas writes {false, 0}, return to petrol {false, 1100} and petrol {true, 1100}; IdleStrategyOf
  // maps each pair back to its strategy.
  return {strategy == IdleStrategy::Petrol, strategy == IdleStrategy::Gas ? 0 : kIdleRpm};
}

HighSpeedStrategy HighSpeedStrategyOf(int rpm, int ms) {
  // Gas needs both values to reach the gas setting: 8500 rpm with 20 ms reads as petrol, and so
  // does the petrol pair 4500 with 15.
  return rpm < kHighSpeedGas.rpm || ms < kHighSpeedGas.ms ? HighSpeedStrategy::Petrol
                                                          : HighSpeedStrategy::Gas;
}

HighSpeedSetting HighSpeedSettingOf(HighSpeedStrategy strategy) {
  return strategy == HighSpeedStrategy::Gas ? kHighSpeedGas : kHighSpeedPetrol;
}

bool PetrolStrategiesAvailable(int family) {
  return family >= kFirstFamilyWithPetrolStrategies;
}

bool StrategyChoiceEnabled(bool advancedSequence, int family) {
  return !advancedSequence && PetrolStrategiesAvailable(family);
}

std::optional<SequenceRefusal> SequenceLearningRefusal(
    bool connected, const std::optional<liverecord::LiveValues>& live) {
  // A closed link is reported before the live values are looked at.
  if (!connected) return SequenceRefusal::NotConnected;
  // No live values yet: nothing shows the engine at idle on petrol.
  if (!live || (live->status & liverecord::kOnGasBit) != 0 ||
      (live->status & liverecord::kSequenceRecognisedBit) == 0 || live->rpm > kLearningMaxRpm)
    return SequenceRefusal::NotOnPetrolAtIdle;
  return std::nullopt;
}

int SequenceRotationSteps(int cylinders, bool twoProbes) {
  // 6 cylinders give 2, and 4 cylinders with two probes give 2; 4 with one probe, 5, or 3 with two
  // probes give 1.
  return cylinders > 5 || (cylinders == 4 && twoProbes) ? 2 : 1;
}

}  // namespace vehicle
