#pragma once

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

// The new value of a cell holding `current` after `entered` in mode `change`: the source's
// absolute value, current + entered, or current grown by entered percent; truncated toward zero
// for whole-number cells and kept within the source's limits.
double ChangedCell(const MapGridSource& source, double current, double entered, CellChange change);

// Writes the changed value of every cell of `block` that lies in the map, rows top to bottom and
// each row left to right; other cells are not touched.
void ChangeCells(MapGridSource& source, const CellBlock& block, double entered, CellChange change);

}  // namespace vehicle
