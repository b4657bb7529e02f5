#include "vehicle/pages/ZoneCursor.h"

#include <algorithm>
#include <utility>

namespace vehicle {

namespace {

constexpr int kRowsPerZone = 3;
constexpr int kScaleRows = 12;
constexpr int kScaleFrame = 3;

}  // namespace

ZoneScale ZoneScaleAlong(int firstTop, int firstHeight, int secondTop) {
  ZoneScale scale;
  scale.step = (secondTop - firstTop) / kRowsPerZone;
  scale.height = kScaleRows * scale.step + kScaleFrame;
  // The first zone's three rows centred on its edit.
  scale.top = firstTop + firstHeight / 2 - scale.step * 15 / 10;
  return scale;
}

ZoneCursor::ZoneCursor(const MapGridSource& kmap, ZoneOfCell zoneOf)
    : cursor_(kmap, kKMapCursor), zoneOf_(std::move(zoneOf)) {}

std::optional<ZoneMarker> ZoneCursor::Place(const OperatingPoint& point,
                                            const ZoneScale& scale) const {
  // Each map row is one step of the scale; the width plays no part.
  const auto rowStep = [&](int, int row) { return PixelRect{0, scale.step * row, 0, scale.step}; };
  const std::optional<MapMarker> marker = cursor_.Place(point, rowStep);
  if (!marker) return std::nullopt;
  ZoneMarker placed;
  placed.zone = zoneOf_(marker->row, marker->column);
  const bool beyondLastRow = point.load > cursor_.RowBounds().back();
  // A map of more rows than the scale shows keeps the ball on the scale.
  placed.ballY = beyondLastRow ? scale.height : std::min(marker->y, scale.height);
  placed.colour = marker->colour;
  return placed;
}

}  // namespace vehicle
