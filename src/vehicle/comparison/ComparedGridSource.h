#pragma once

#include "vehicle/mapgrid/MapGridSource.h"

namespace vehicle {

struct ComparedGrid;

// One side of a compared map for a map grid: rows and columns numbered from 1 on the axes, the
// cells as read from the file or unit. Read only: SetCell changes nothing.
class ComparedGridSource final : public MapGridSource {
 public:
  enum class Side { A, B };
  explicit ComparedGridSource(Side side) : side_(side) {}

  // The map shown; null: an empty grid. The grid must outlive its showing.
  void Show(const ComparedGrid* grid) { grid_ = grid; }

  int Rows() const override;
  int Columns() const override;
  double RowAxis(int row) const override { return row + 1; }
  double ColumnAxis(int column) const override { return column + 1; }
  double Cell(int row, int column) const override;
  void SetCell(int, int, double) override {}
  CellLimits Limits() const override { return {}; }
  double AbsoluteValue(double entered) const override { return entered; }

 private:
  Side side_;
  const ComparedGrid* grid_ = nullptr;
};

}  // namespace vehicle
