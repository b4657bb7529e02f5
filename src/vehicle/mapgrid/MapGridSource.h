#pragma once

// One map of the vehicle configuration window as its grid sees it: a block of cells with a value
// per row and per column on its axes. Reads come from the data store's image, writes go through
// the store to the unit. Rows and columns are numbered from 0.
namespace vehicle {

// What a cell may hold, in the units the store's getter returns.
struct CellLimits {
  double min = 0;
  double max = 0;
  bool whole = true;  // whole-number cells: computed values are truncated toward zero
  // How far a read-back may lie from the value written when the unit took it: the store's raw
  // step for converted cells. Further off, the write counts as refused.
  double readBackTolerance = 0.5;
};

class MapGridSource {
 public:
  virtual ~MapGridSource() = default;

  virtual int Rows() const = 0;
  virtual int Columns() const = 0;
  virtual double RowAxis(int row) const = 0;
  virtual double ColumnAxis(int column) const = 0;
  virtual double Cell(int row, int column) const = 0;
  // Writes through the store; the store limits and converts as it does for every caller.
  virtual void SetCell(int row, int column, double value) = 0;
  virtual CellLimits Limits() const = 0;
  // The stored value of an absolute entry `entered` (the "A&ssoluto" mode of the cell dialog).
  virtual double AbsoluteValue(double entered) const = 0;
  // The number the grid shows for a stored value, and the stored value of a number as the grid
  // shows it (copied, pasted, proposed in the cell dialog). Most maps show what they store.
  virtual double ShownValue(double stored) const { return stored; }
  virtual double StoredValue(double shown) const { return shown; }
};

}  // namespace vehicle
