#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "vehicle/common/LiveBar.h"

namespace vehicle {

class MapGridSource;

// How a map's cursor divides one axis into cells: the last cell reaches `beyondLast` past the
// last inner boundary; whole-number axes (engine speeds) truncate their boundaries.
struct AxisCursorRule {
  double beyondLast = 0;
  bool whole = false;
};

struct MapCursorRule {
  AxisCursorRule columns;
  AxisCursorRule rows;
};
inline constexpr MapCursorRule kKMapCursor{{1000, true}, {2.5, false}};
inline constexpr MapCursorRule kEmissionCursor{{1000, true}, {0.5, false}};

// The boundaries of n cells around n axis values: 0, the midpoints, then the last midpoint plus
// `beyondLast`. Empty for an empty axis.
std::vector<double> CellBoundaries(std::span<const double> axis, const AxisCursorRule& rule);

// The cell of `value`: the last one at or beyond the last boundary, otherwise the first whose
// upper boundary lies above it.
int CellOf(std::span<const double> bounds, double value);

// The pixel position of `value` in cell `cell` spanning `start` ... `start + extent`: the start
// stands for the lower boundary, the centre for the axis value, the end for the upper boundary.
// Equal neighbouring axis values put it on the centre or the end instead of dividing by zero.
int PixelInCell(std::span<const double> axis, std::span<const double> bounds, int cell,
                double value, int start, int extent);

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The live operating point: engine speed across, petrol time or manifold pressure down.
struct OperatingPoint {
  double speed = 0;
  double load = 0;
  bool onGas = false;
};

struct MapMarker {
  int column = 0;  // map cell, from 0
  int row = 0;
  int x = 0;  // grid pixels
  int y = 0;
  BarColour colour = BarColour::Red;
};

// The axes of a map and their cell boundaries, worked out when the window is shown and again
// after every change of the axes.
class MapCursor {
 public:
  MapCursor(const MapGridSource& source, const MapCursorRule& rule);

  // `cellRect` gives the pixel rectangle of a map cell (column, row). None on an empty map.
  std::optional<MapMarker> Place(const OperatingPoint& point,
                                 const std::function<PixelRect(int, int)>& cellRect) const;

  const std::vector<double>& ColumnBounds() const { return columnBounds_; }
  const std::vector<double>& RowBounds() const { return rowBounds_; }

 private:
  std::vector<double> columnAxis_;
  std::vector<double> rowAxis_;
  std::vector<double> columnBounds_;
  std::vector<double> rowBounds_;
};

BarColour MarkerColour(bool onGas);

// What a live cursor remembers between ticks. The speed is shared by the cursors of the tabs.
struct CursorTickMemory {
  int& speed;
  int& unchangedTicks;
  double& load;
};
// Ticks an unchanged point waits before it is drawn again (about 10 s at 200 ms).
inline constexpr int kUnchangedTicksBeforeRedraw = 50;
// Whether the cursor is placed again on this tick: when speed or load changed, or after
// kUnchangedTicksBeforeRedraw unchanged ticks; remembers the point and restarts the count then.
bool CursorDue(const CursorTickMemory& memory, int speed, double load);

// The column of a temperature correction grid that holds the current temperature (`celsius`,
// truncated): the first whose breakpoint is at least that, the last one above every breakpoint.
int TemperatureColumn(const MapGridSource& grid, double celsius);

}  // namespace vehicle
