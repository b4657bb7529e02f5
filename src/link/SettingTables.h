#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "contracts/UnitOptions.h"

namespace datastore {

// Fixed tables of the data store's dedicated accessors.

// Gas-level sensor types (parameter 36) by position, and the four thresholds the first three
// types come with (empty for the others).
std::span<const std::int32_t> LevelSensorTypes();
std::span<const int> LevelThresholdDefaults(int position);

// Lambda voltages written for a probe type: the codes in writing order and, per position of
// parameter 4 (0 ... 4), their volts. Empty for other positions.
std::span<const int> LambdaDefaultCodes();
std::span<const double> LambdaDefaultVolts(int position);

}  // namespace datastore
