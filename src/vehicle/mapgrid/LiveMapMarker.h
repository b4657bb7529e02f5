#pragma once

#include <optional>

#include "vehicle/mapgrid/MapMarker.h"

class MapGridView;

namespace vehicle {

class MapGridSource;

// The live marker of a map tab: a cursor made from the map's axes and the engine's last
// operating point, placed on the tab's grid view. The tab decides when a point is due.
class LiveMapMarker {
 public:
  LiveMapMarker(MapGridView& view, const MapGridSource& source, const MapCursorRule& rule)
      : view_(view), source_(source), rule_(rule) {}

  // A new cursor from the map's axes, when the tab is shown and after the axes changed.
  void TakeAxes() { cursor_.emplace(source_, rule_); }
  // Remembers `point` and places the marker on it.
  void Show(const OperatingPoint& point);
  // Places the marker on the remembered point again (after the grid moved or was refitted).
  void Place();

 private:
  MapGridView& view_;
  const MapGridSource& source_;
  MapCursorRule rule_;
  std::optional<MapCursor> cursor_;
  std::optional<OperatingPoint> point_;
};

}  // namespace vehicle
