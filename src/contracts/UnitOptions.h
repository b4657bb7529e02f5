#pragma once

#include <optional>

// The unit's options: numbered switches kept as bits of option words A and B (parameter 515),
// read and written through GetOption / SetOption, and known to the base configurations and the
// virtual unit by the same numbers.
namespace datastore {

inline constexpr int kOptionMonofuel = 0;                // set: a gas-only installation
inline constexpr int kOptionNaturalGas = 1;              // set: methane; clear: LPG
inline constexpr int kOptionExtraInjectionsIgnored = 2;  // set: no sensitivity to extra injections
// While set, the unit changes over between petrol and gas as the PC commands, and
// kOptionPcFuelGas says which: set gas, clear petrol.
inline constexpr int kOptionPcSwitch = 4;
inline constexpr int kOptionPcFuelGas = 5;
inline constexpr int kOptionReducerCurve = 9;  // reselects the reducer temperature curve
// Set: the second temperature sensor reads through the table the unit supplies.
inline constexpr int kOptionUnitTemperatureTable = 10;
// Set with the diagnosis window's self-diagnosis; the gas-level tab offers the rear solenoid
// valve on a wire of its own only while it is set.
inline constexpr int kOptionSelfDiagnosis = 11;
inline constexpr int kOptionFixedMapScale = 12;   // set: the MAP reading has a fixed scale
inline constexpr int kOptionOtherMapSensor = 13;  // set: the other pressure sensor is fitted
inline constexpr int kOptionMapSensorPair = 14;   // set: the usual pressure sensor pair
// The mode the connect and the reset from the PC pass to the choice of a base configuration.
inline constexpr int kOptionConnectMode = 16;
inline constexpr int kOptionButtonOnlySwitch = 17;  // set: push-button switch, no level lamps
inline constexpr int kOptionFullGroup = 18;         // set: full group; clear: sequential injection
inline constexpr int kOptionEarlyValves = 19;       // set: the gas solenoid valves open early
inline constexpr int kOptionPetrolAtIdle = 20;      // set: the engine runs on petrol at idle
inline constexpr int kOptionCount = 21;

// Where option n lives: bit `bit` of option word A (word 0) or B (word 1).
struct OptionBit {
  int word;
  int bit;
};

inline constexpr OptionBit kOptionBits[kOptionCount] = {
    {0, 8}, {0, 1}, {0, 9},  {0, 10}, {0, 11}, {0, 12}, {0, 14}, {0, 15}, {1, 0}, {1, 1}, {1, 2},
    {1, 3}, {0, 3}, {0, 13}, {0, 4},  {1, 4},  {1, 5},  {1, 10}, {0, 6},  {0, 7}, {1, 8},
};

// Nothing for a number that is no option.
constexpr std::optional<OptionBit> OptionBitOf(int option) {
  if (option < 0 || option >= kOptionCount) return std::nullopt;
  return kOptionBits[option];
}

}  // namespace datastore
