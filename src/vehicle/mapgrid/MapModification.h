#pragma once

#include <span>
#include <vector>

namespace vehicle {

class MapGridSource;

// The modes of the cell dialog, in the order of its radio items.
enum class CellChange { Absolute = 0, Linear = 1, Percentage = 2 };

// A rectangular selection of map cells, bounds included.
struct CellBlock {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// A map cell, rows and columns from 0.
struct MapCell {
  int row = 0;
  int column = 0;
  bool operator==(const MapCell&) const = default;
};

struct CellValue {
  MapCell cell;
  double value = 0;
};

// One cell write as the store took it: what the cell held before, what was asked (already
// truncated and limited as the cell allows) and what it holds after. A write the unit refused
// leaves the cell as it was.
struct CellWrite {
  MapCell cell;
  double before = 0;
  double asked = 0;
  double after = 0;
  bool refused = false;
};

// The value a cell would hold after `value` is written: truncated toward zero for whole-number
// cells and kept within the source's limits.
double StorableValue(const MapGridSource& source, double value);

// Writes each value in order (cells outside the map are skipped) and reports how each went; a
// cell that already holds the value is reported without being written.
std::vector<CellWrite> WriteCells(MapGridSource& source, std::span<const CellValue> values);

// The new value of a cell holding `current` after `entered` in mode `change`: the source's
// absolute value, current + entered, or current grown by entered percent; truncated toward zero
// for whole-number cells and kept within the source's limits.
double ChangedCell(const MapGridSource& source, double current, double entered, CellChange change);

// Writes the changed value of every cell of `block` that lies in the map, rows top to bottom and
// each row left to right; other cells are not touched.
std::vector<CellWrite> ChangeCells(MapGridSource& source, const CellBlock& block, double entered,
                                   CellChange change);

}  // namespace vehicle
