/*
 * Holds fixed default tables and hands them out as spans. The lookups by position give an empty
 * span outside their table instead of indexing past it.
 */
#include "link/SettingTables.h"

#include <iterator>

namespace datastore {
namespace {

constexpr std::int32_t kLevelSensorTypes[] = {129, 2, 0, 4, 131, 193, 66, 68, 195};

constexpr int kLevelThresholds[][4] = {
    {199, 140, 93, 39},
    {17, 44, 77, 100},
    {19, 36, 56, 69},
};

constexpr int kLambdaCodes[] = {5, 9, 8, 11, 10, 72, 71};

// Rows: positions of parameter 4 (raw 2, 40, 25, 4, 136); columns: kLambdaCodes.
constexpr double kLambdaVolts[][7] = {
    {0.55, 0.3, 0.6, 0.3, 0.6, 0.1, 1.0}, {2.5, 2.0, 3.0, 2.0, 3.0, 0.0, 4.9},
    {2.5, 2.0, 3.0, 2.0, 3.0, 0.0, 4.9},  {1.35, 1.1, 1.4, 1.1, 1.4, 0.8, 1.6},
    {2.5, 2.0, 3.0, 2.0, 3.0, 0.0, 4.9},
};

template <typename Table>
constexpr bool InTable(const Table& table, int position) {
  // std::size counts the outer rows of a two-dimensional table, so valid positions run from 0 to 2
  // for kLevelThresholds and from 0 to 4 for kLambdaVolts.
  return position >= 0 && position < static_cast<int>(std::size(table));
}

}  // namespace

std::span<const std::int32_t> LevelSensorTypes() {
  return kLevelSensorTypes;
}

std::span<const int> LevelThresholdDefaults(int position) {
  if (!InTable(kLevelThresholds, position)) return {};
  // The row converts to a span of exactly its four thresholds.
  return kLevelThresholds[position];
}

std::span<const int> LambdaDefaultCodes() {
  return kLambdaCodes;
}

std::span<const double> LambdaDefaultVolts(int position) {
  if (!InTable(kLambdaVolts, position)) return {};
  return kLambdaVolts[position];
}

}  // namespace datastore
