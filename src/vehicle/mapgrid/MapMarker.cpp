/*
 * Places a live operating point on a map grid. MapCursor reads a MapGridSource's axis values once,
 * at construction, and turns each axis into cell boundaries. Place then finds the point's cell
 * from those boundaries and maps the value to a pixel inside the rectangle that the caller's
 * function gives for that cell. CursorDue limits how often a point is placed, writing its memory
 * back through the references it holds, and TemperatureColumn picks the column of a temperature
 * correction grid.
 */
#include "vehicle/mapgrid/MapMarker.h"

#include <algorithm>
#include <cmath>

#include "vehicle/mapgrid/MapGridSource.h"

namespace vehicle {

namespace {

std::vector<double> AxisOf(int count, const std::function<double(int)>& value) {
  std::vector<double> axis;
  for (int i = 0; i < count; ++i) axis.push_back(value(i));
  return axis;
}

}  // namespace

std::vector<double> CellBoundaries(std::span<const double> axis, const AxisCursorRule& rule) {
  if (axis.empty()) return {};
  // The first cell always starts at 0, whatever the first axis value is. For example, axis {1000,
  // 2000, 3000} with kKMapCursor columns gives bounds {0, 1500, 2500, 3500}: two midpoints, then
  // 2500 + 1000.
  std::vector<double> bounds{0};
  for (std::size_t k = 1; k < axis.size(); ++k) {
    const double middle = (axis[k] + axis[k - 1]) * 0.5;
    // With `whole`, the midpoint of 1001 and 2000 (1500.5) becomes 1500.
    bounds.push_back(rule.whole ? std::trunc(middle) : middle);
  }
  bounds.push_back(bounds.back() + rule.beyondLast);
  return bounds;
}

int CellOf(std::span<const double> bounds, double value) {
  const int cells = static_cast<int>(bounds.size()) - 1;
  for (int i = 0; i < cells; ++i) {
    // A value below 0 falls in cell 0, because bounds[1] is the first boundary tested.
    if (value < bounds[static_cast<std::size_t>(i) + 1]) return i;
  }
  // Reached when the value is at or above the last inner boundary. Place only calls this on
  // non-empty axes, so `cells` is at least 1 here.
  return cells - 1;
}

int PixelInCell(std::span<const double> axis, std::span<const double> bounds, int cell,
                double value, int start, int extent) {
  // Worked case: lower 1500, centre 2000, upper 2500, extent 40 (half 20). A value of 2250 gives
  // 20 + 250 * 20 / 500 = 30. A value of 1750 gives 20 * 250 / 500 = 10.
  const int half = extent / 2;
  const double centre = axis[static_cast<std::size_t>(cell)];
  const double lower = bounds[static_cast<std::size_t>(cell)];
  const double upper = bounds[static_cast<std::size_t>(cell) + 1];
  double offset = 0;
  // Past the last boundary, the marker sits on the cell's far edge. Below the lower boundary, the
  // negative offset is clamped to 0 at the end.
  if (value > bounds.back()) {
    offset = extent;
  } else if (value > centre) {
    offset = upper > centre ? half + (value - centre) * half / (upper - centre) : extent;
  } else {
    offset = centre > lower ? half * (value - lower) / (centre - lower) : half;
  }
  return start + static_cast<int>(std::clamp(offset, 0.0, static_cast<double>(extent)));
}

MapCursor::MapCursor(const MapGridSource& source, const MapCursorRule& rule)
    : columnAxis_(AxisOf(source.Columns(), [&](int i) { return source.ColumnAxis(i); })),
      rowAxis_(AxisOf(source.Rows(), [&](int i) { return source.RowAxis(i); })),
      columnBounds_(CellBoundaries(columnAxis_, rule.columns)),
      rowBounds_(CellBoundaries(rowAxis_, rule.rows)) {}

std::optional<MapMarker> MapCursor::Place(
    const OperatingPoint& point, const std::function<PixelRect(int, int)>& cellRect) const {
  // Guards CellOf, which needs at least one cell.
  if (columnAxis_.empty() || rowAxis_.empty()) return std::nullopt;
  MapMarker marker;
  marker.column = CellOf(columnBounds_, point.speed);
  marker.row = CellOf(rowBounds_, point.load);
  const PixelRect rect = cellRect(marker.column, marker.row);
  marker.x =
      PixelInCell(columnAxis_, columnBounds_, marker.column, point.speed, rect.left, rect.width);
  marker.y = PixelInCell(rowAxis_, rowBounds_, marker.row, point.load, rect.top, rect.height);
  marker.colour = MarkerColour(point.onGas);
  return marker;
}

BarColour MarkerColour(bool onGas) {
  return onGas ? BarColour::Blue : BarColour::Red;
}

// `memory` is const, but its members are references, so the updates below reach the caller's
// variables. Starting from 0, fifty unchanged ticks return false, and the 51st returns true and
// resets the count. Setting unchangedTicks to kUnchangedTicksBeforeRedraw makes the next tick due
// at once.
bool CursorDue(const CursorTickMemory& memory, int speed, double load) {
  if (speed == memory.speed && load == memory.load &&
      memory.unchangedTicks < kUnchangedTicksBeforeRedraw) {
    ++memory.unchangedTicks;
    return false;
  }
  memory.speed = speed;
  memory.load = load;
  memory.unchangedTicks = 0;
  return true;
}

int TemperatureColumn(const MapGridSource& grid, double celsius) {
  // Truncation is toward zero, so -5.7 becomes -5. With breakpoints -20, 0, 20, a reading of 5.9
  // becomes 5 and lands in column 2.
  const double degrees = std::trunc(celsius);
  const int beyond = grid.Columns() - 1;  // the column past the last breakpoint
  for (int column = 0; column < beyond; ++column) {
    if (grid.ColumnAxis(column) >= degrees) return column;
  }
  return beyond;
}

}  // namespace vehicle
