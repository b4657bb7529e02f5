#include "vehicle/mapgrid/MapModification.h"

#include <algorithm>
#include <cmath>

#include "vehicle/mapgrid/MapGridSource.h"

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
      return current * (entered * kPerCent + 1);
  }
  return current;
}

}  // namespace

double StorableValue(const MapGridSource& source, double value) {
  const CellLimits limits = source.Limits();
  if (limits.whole) value = std::trunc(value + std::copysign(kBinaryNoise, value));
  return std::clamp(value, limits.min, limits.max);
}

double ChangedCell(const MapGridSource& source, double current, double entered, CellChange change) {
  return StorableValue(source, Computed(source, current, entered, change));
}

std::vector<CellWrite> WriteCells(MapGridSource& source, std::span<const CellValue> values) {
  const double tolerance = source.Limits().readBackTolerance;
  std::vector<CellWrite> writes;
  for (const CellValue& wanted : values) {
    const MapCell cell = wanted.cell;
    if (cell.row < 0 || cell.row >= source.Rows() || cell.column < 0 ||
        cell.column >= source.Columns())
      continue;
    CellWrite write{cell, source.Cell(cell.row, cell.column), StorableValue(source, wanted.value)};
    // A cell asked to keep its value (within half a raw step: the same raw value) is not sent,
    // so a neutral edit or a block pasted back onto itself leaves the unit as it was, its
    // certified bit included.
    if (std::abs(write.asked - write.before) < tolerance / 2) {
      write.after = write.before;
      writes.push_back(write);
      continue;
    }
    source.SetCell(cell.row, cell.column, write.asked);
    write.after = source.Cell(cell.row, cell.column);
    write.refused = std::abs(write.after - write.asked) > tolerance;
    writes.push_back(write);
  }
  return writes;
}

std::vector<CellWrite> ChangeCells(MapGridSource& source, const CellBlock& block, double entered,
                                   CellChange change) {
  const int top = std::max(block.top, 0);
  const int left = std::max(block.left, 0);
  const int bottom = std::min(block.bottom, source.Rows() - 1);
  const int right = std::min(block.right, source.Columns() - 1);
  std::vector<CellWrite> writes;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      // Each cell's new value comes from what it holds just before its own write.
      const CellValue value{{row, column},
                            ChangedCell(source, source.Cell(row, column), entered, change)};
      const std::vector<CellWrite> one = WriteCells(source, std::span(&value, 1));
      writes.insert(writes.end(), one.begin(), one.end());
    }
  }
  return writes;
}

}  // namespace vehicle
