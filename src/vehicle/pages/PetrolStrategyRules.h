#pragma once

#include <optional>

#include "link/LiveRecord.h"

// The rules of tab "Gas/benzina", without its controls: which strategy the unit's values mean,
// what each strategy writes, and when the injection sequence may be learnt.
namespace vehicle {

// In the order of the radio buttons' tags.
enum class IdleStrategy { Gas, ReturnToPetrol, Petrol };
enum class HighSpeedStrategy { Gas, Petrol };

// `petrolAtIdle`: option 20; `idleRpm`: the speed that identifies the idle.
IdleStrategy IdleStrategyOf(bool petrolAtIdle, int idleRpm);
struct IdleSetting {
  bool petrolAtIdle;
  int idleRpm;
};
IdleSetting IdleSettingOf(IdleStrategy strategy);

HighSpeedStrategy HighSpeedStrategyOf(int rpm, int ms);
struct HighSpeedSetting {
  int rpm;
  double ms;
};
HighSpeedSetting HighSpeedSettingOf(HighSpeedStrategy strategy);

// Units below hardware level 2 run the gas strategies only.
bool PetrolStrategiesAvailable(int family);
// The strategies may be chosen while the advanced sequence is off.
bool StrategyChoiceEnabled(bool advancedSequence, int family);

// Why the sequence cannot be learnt now; nothing when it can.
enum class SequenceRefusal { NotConnected, NotOnPetrolAtIdle };
std::optional<SequenceRefusal> SequenceLearningRefusal(
    bool connected, const std::optional<liverecord::LiveValues>& live);
// The used slots the learnt sequence is moved on by: two for engines of more than five
// cylinders and for four cylinders on two banks.
int SequenceRotationSteps(int cylinders, bool twoProbes);

}  // namespace vehicle
