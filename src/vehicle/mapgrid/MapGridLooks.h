#pragma once

#include <QColor>

// How each map grid draws its cells: one look per map, a table rather than code per grid.
namespace vehicle {

struct MapGridLook {
  QColor cell{};   // the grid colour: data cells' background
  QColor text{};   // the grid's font colour
  QColor fixed{};  // fixed cells (axes) and the breakpoint row
  QColor fixedText{};
  QColor focusFill{};  // the focused and selected cells while the grid has the focus
  QColor focusText{};
  QColor highlightFill{};  // the breakpoint of the current temperature column
  QColor highlightText{};
  int fontPixels = 13;            // design size, scaled with the window
  int firstColumnFontPixels = 0;  // 0: as the others
  bool bold = true;
  bool breakpointsRight = false;  // breakpoints aligned right with a small margin
  int markerDiameter = 0;         // the live operating point; 0: no marker
  QColor markedFill{};            // data cells the view marks (cells that differ)
  QColor markedText{};
};

extern const MapGridLook kKMapLook;
extern const MapGridLook kEmissionLook;
extern const MapGridLook kTemperatureLook;
// The grids of a comparison of configurations: the k-map's colours, differing cells in red.
extern const MapGridLook kComparisonLook;

}  // namespace vehicle
