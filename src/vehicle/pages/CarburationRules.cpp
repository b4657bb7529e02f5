/*
 * Rules behind the manual carburation tab's controls, with no widget involved. They shift every
 * zone correction by one step, widen a zone field's range to the value it holds, clamp track-bar
 * moves, convert a sensitivity in ms to a track position, and choose the acceleration bar's
 * highlighted span.
 */
#include "vehicle/pages/CarburationRules.h"

#include <algorithm>
#include <cmath>

#include "vehicle/mapgrid/MapGridSource.h"

namespace vehicle {

namespace {

constexpr int kAccelerationActiveBit = 0x01;
constexpr TrackRange kAccelerationIdleHighlight{-1, 0};

}  // namespace

// Each cell is tested against the source's own limits before it moves, so a cell just inside a
// limit still moves a full step past it. With a maximum of 50, 48 goes up to 53, while 50 stays
// where it is.
void ShiftAllZones(MapGridSource& zones, bool up) {
  const CellLimits limits = zones.Limits();
  for (int row = 0; row < zones.Rows(); ++row) {
    for (int column = 0; column < zones.Columns(); ++column) {
      const double correction = zones.Cell(row, column);
      if (up && correction < limits.max) {
        zones.SetCell(row, column, correction + kZoneShiftStep);
      } else if (!up && correction > limits.min) {
        zones.SetCell(row, column, correction - kZoneShiftStep);
      }
    }
  }
}

// The typed range widens only on the side that needs it: a held 54 gives -50 ... 54, and a held 20
// leaves -50 ... 50.
ZoneFieldRange ZoneFieldRangeFor(int held) {
  return {std::min(kZoneFieldRange.min, held), std::max(kZoneFieldRange.max, held)};
}

int MovedPosition(int position, int by, const TrackRange& range) {
  return std::clamp(position + by, range.min, range.max);
}

// std::lround rounds halves away from zero, so 0.5 ms is 2.5 positions and becomes 3. The result
// is not clamped to kExtraInjectionTrack here.
int ExtraInjectionPosition(double ms) {
  return static_cast<int>(std::lround(ms / kExtraInjectionMsPerPosition));
}

TrackRange AccelerationHighlight(int auxiliary) {
  return (auxiliary & kAccelerationActiveBit) != 0 ? kAccelerationTrack
                                                   : kAccelerationIdleHighlight;
}

}  // namespace vehicle
