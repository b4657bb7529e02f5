/*
 * Answers a map grid's reads from one side of a compared grid. With no grid shown it reports zero
 * rows and columns.
 */
#include "vehicle/comparison/ComparedGridSource.h"

#include <limits>

#include "vehicle/comparison/ConfigComparison.h"

namespace vehicle {

int ComparedGridSource::Rows() const {
  return grid_ != nullptr ? grid_->rows : 0;
}

int ComparedGridSource::Columns() const {
  return grid_ != nullptr ? grid_->columns : 0;
}

double ComparedGridSource::Cell(int row, int column) const {
  // Without a grid, or with an index out of range, the cell reads as NaN and nothing outside the
  // cells is indexed.
  if (grid_ == nullptr || row < 0 || row >= grid_->rows || column < 0 || column >= grid_->columns)
    return std::numeric_limits<double>::quiet_NaN();
  const auto& cells = side_ == Side::A ? grid_->a : grid_->b;
  return cells[grid_->CellIndex(row, column)];
}

}  // namespace vehicle
