/*
 * Computes a map cell's new value from the cell dialog's mode, the entered number and the source's
 * limits, and applies it over a selection clipped to the map.
 */
#include "vehicle/MapModification.h"

#include <algorithm>
#include <cmath>

#include "vehicle/MapGridSource.h"

namespace vehicle {

namespace {

constexpr double kPerCent = 0.01;
// A percentage that lands on a whole number in decimal (60 + 5 % = 63) may come out a hair below
// it in binary; truncating that would lose a unit.
constexpr double kBinaryNoise = 1e-9;

double Computed(const MapGridSource& source, double current, double entered, CellChange change) {
  switch (change) {
    case CellChange::Absolute:
      return source.AbsoluteValue(entered);
    case CellChange::Linear:
      return current + entered;
    case CellChange::Percentage:
      // Example: 60 with 5 entered gives 60 × 1.05 = 63; with -100 entered it gives 0.
      return current * (entered * kPerCent + 1);
  }
  // Reached only for a value outside the enum; the current value then goes on to truncation and
  // clamping.
  return current;
}

}  // namespace

double ChangedCell(const MapGridSource& source, double current, double entered, CellChange change) {
  const CellLimits limits = source.Limits();
  double value = Computed(source, current, entered, change);
  // The nudge goes away from zero, so 62.9999999999 becomes 63 and -62.9999999999 becomes -63
  // before truncation. Clamping comes last, so with a maximum of 255, 250 raised by 10 % becomes
  // 275 and then 255.
  if (limits.whole) value = std::trunc(value + std::copysign(kBinaryNoise, value));
  return std::clamp(value, limits.min, limits.max);
}

void ChangeCells(MapGridSource& source, const CellBlock& block, double entered, CellChange change) {
  const int top = std::max(block.top, 0);
  const int left = std::max(block.left, 0);
  const int bottom = std::min(block.bottom, source.Rows() - 1);
  const int right = std::min(block.right, source.Columns() - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      source.SetCell(row, column, ChangedCell(source, source.Cell(row, column), entered, change));
    }
  }
}

}  // namespace vehicle
