#pragma once

#include <functional>
#include <optional>

#include "link/KMapZones.h"
#include "vehicle/mapgrid/MapMarker.h"

namespace vehicle {

class MapGridSource;

// The scale beside the zone edits: one row step per k-map row, three per zone row, so that each
// zone edit stands at the middle of its three rows.
struct ZoneScale {
  int step = 0;    // pixels per k-map row
  int top = 0;     // of the scale, in the coordinates of the edits
  int height = 0;  // twelve rows and the frame
};

// The scale laid along the zone edits: `firstTop` and `firstHeight` of the first zone row's
// edit, `secondTop` of the second's.
ZoneScale ZoneScaleAlong(int firstTop, int firstHeight, int secondTop);

// Where the engine's load stands among the carburation zones.
struct ZoneMarker {
  datastore::Zone zone;  // of the k-map cell of the operating point
  int ballY = 0;         // centre of the ball, from the scale's top
  BarColour colour = BarColour::Red;
};

// The live operating point on the carburation tab: its k-map cell found with the k-map cursor's
// boundaries, the zone of that cell, and the ball's height on the scale, where each k-map row
// takes one step: the step's top stands for the row's lower boundary, its middle for the row's
// axis value, its end for the upper boundary; beyond the last boundary the ball sits at the
// scale's foot.
class ZoneCursor {
 public:
  using ZoneOfCell = std::function<datastore::Zone(int row, int column)>;

  ZoneCursor(const MapGridSource& kmap, ZoneOfCell zoneOf);

  // None on an empty map.
  std::optional<ZoneMarker> Place(const OperatingPoint& point, const ZoneScale& scale) const;

 private:
  MapCursor cursor_;
  ZoneOfCell zoneOf_;
};

}  // namespace vehicle
