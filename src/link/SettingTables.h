#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace datastore {

// Fixed tables of the data store's dedicated accessors.

// Where option n lives: bit `bit` of option word A (word 0) or B (word 1) of parameter 515.
struct OptionBit {
  int word;
  int bit;
};
inline constexpr int kOptionCount = 21;
// While set, the unit changes over between petrol and gas as the PC commands (tab "Coeff"),
// and kOptionPcFuelGas says which: set gas, clear petrol.
inline constexpr int kOptionPcSwitch = 4;
inline constexpr int kOptionPcFuelGas = 5;
std::optional<OptionBit> OptionBitOf(int option);

// Gas-level sensor types (parameter 36) by position, and the four thresholds the first three
// types come with (empty for the others).
std::span<const std::int32_t> LevelSensorTypes();
std::span<const int> LevelThresholdDefaults(int position);

// Lambda voltages written for a probe type: the codes in writing order and, per position of
// parameter 4 (0 ... 4), their volts. Empty for other positions.
std::span<const int> LambdaDefaultCodes();
std::span<const double> LambdaDefaultVolts(int position);

}  // namespace datastore
