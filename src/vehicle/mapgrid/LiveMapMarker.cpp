/*
 * Remembers the last operating point and draws the marker only once both a point and a cursor
 * exist.
 */
#include "vehicle/mapgrid/LiveMapMarker.h"

#include "vehicle/mapgrid/MapGridView.h"

namespace vehicle {

void LiveMapMarker::Show(const OperatingPoint& point) {
  point_ = point;
  Place();
}

void LiveMapMarker::Place() {
  if (point_ && cursor_) view_.SetMarker(cursor_->Place(*point_, view_.CellRectOf()));
}

}  // namespace vehicle
