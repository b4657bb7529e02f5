/*
 * Pure rules for the gas level tab: a fixed table of pressure sensor calibrations and its mapping
 * to list items, the mapping between level sensor types and list items, threshold ordering, and
 * one bit of a diagnostic counter.
 */
#include "vehicle/pages/LevelSensorRules.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "link/Iodata.h"
#include "vehicle/pages/InstallationFacts.h"

namespace vehicle {
namespace {

// The table order is the list order: MapSensorItem returns an index into it and WriteMapSensor
// takes one.
constexpr MapSensorChoice kMapSensors[] = {
    {"RIZ013", -108, 542, true, false},
    {"ZUD025", 35, 826, false, true},
};
constexpr int kOffsetParam = 4;
constexpr int kGainParam = 5;
// Both choices share this range (parameters 2 and 3).
constexpr std::array<std::array<int, 2>, 2> kSharedRange = {{{2, 100}, {3, 500}}};

constexpr int kModelWithAllLevelTypes = 50;
// Without "Solo riserva" the list holds types 0, 1, 3 and 4.
constexpr int kReserveOnlyType = 2;
constexpr int kLastStandardType = 2;

constexpr int kRearValveWireBit = 0x04;

}  // namespace

std::span<const MapSensorChoice> MapSensorChoices() {
  return kMapSensors;
}

int MapSensorItem(int offset, int gain) {
  const auto* found = std::find_if(std::begin(kMapSensors), std::end(kMapSensors),
                                   [&](const MapSensorChoice& choice) {
                                     return choice.offset == offset && choice.gain == gain;
                                   });
  // Offset and gain must both match; any other calibration gives -1.
  return found == std::end(kMapSensors) ? -1 : static_cast<int>(std::distance(kMapSensors, found));
}

void WriteMapSensor(TStreamDati& data, int item) {
  // Out-of-range items, including the -1 of an empty selection, write nothing.
  if (item < 0 || item >= static_cast<int>(std::size(kMapSensors))) return;
  const MapSensorChoice& choice = kMapSensors[item];
  data.SetMapSensorParam(kOffsetParam, choice.offset);
  data.SetMapSensorParam(kGainParam, choice.gain);
  data.SetOption(kOptionMapSensorPair, choice.pairOption);
  data.SetOption(kOptionOtherMapSensor, choice.otherOption);
  for (const auto& [param, value] : kSharedRange) data.SetMapSensorParam(param, value);
}

bool LevelListHasAllTypes(int model, bool feature) {
  return model == kModelWithAllLevelTypes && feature;
}

std::optional<int> LevelSensorItem(int type, bool allTypes) {
  if (allTypes) return type;
  if (type < 0 || type > 4) return std::nullopt;
  if (type == kReserveOnlyType) return -1;
  // Types 0 and 1 keep their index, while 3 and 4 shift down to items 2 and 3. Type 2 has no item,
  // so -1 clears the selection.
  return type < kReserveOnlyType ? type : type - 1;
}

int LevelSensorTypeOf(int item, bool allTypes) {
  // Inverse of LevelSensorItem: item 2 writes type 3 and item 3 writes type 4.
  if (allTypes || item < kReserveOnlyType) return item;
  return item + 1;
}

bool LevelReferencesShown(int type) {
  return type > kLastStandardType;
}

bool LevelThresholdsInOrder(const LevelThresholds& values, bool inverted) {
  const auto outOfOrder = [inverted](int a, int b) { return inverted ? a <= b : a >= b; };
  // adjacent_find stops at the first neighbouring pair out of order, so {10, 40, 40, 90} fails on
  // the equal pair.
  return std::adjacent_find(values.begin(), values.end(), outOfOrder) == values.end();
}

bool HasRearValveWire(int counter) {
  return (counter & kRearValveWireBit) != 0;
}

int WithRearValveWire(int counter, bool on) {
  // Only bit 0x04 changes: 0x03 switched on gives 0x07, and 0x07 switched off gives 0x03.
  return on ? (counter | kRearValveWireBit) : (counter & ~kRearValveWireBit);
}

}  // namespace vehicle
