#pragma once

// What the buttons of the manual carburation tab do, without the window.
namespace vehicle {

class MapGridSource;

// UpDownMap moves every zone by this much.
inline constexpr int kZoneShiftStep = 5;

// UpDownMap: every zone (of the kCarburationZones source) moves by +5 while its correction is
// below 50, or by -5 while it is at least -49; a zone may so end at 54 or -54.
void ShiftAllZones(MapGridSource& zones, bool up);

// What a zone's field takes: -50 ... 50 typed, widened to the correction the zone holds (the
// arrows may have taken it to 54 or -54), so that the field shows what the unit holds and Enter
// on it unchanged shifts nothing.
struct ZoneFieldRange {
  int min = 0;
  int max = 0;
  bool operator==(const ZoneFieldRange&) const = default;
};
inline constexpr ZoneFieldRange kZoneFieldRange{-50, 50};
ZoneFieldRange ZoneFieldRangeFor(int held);

// Positions of a track bar, bounds included.
struct TrackRange {
  int min = 0;
  int max = 0;
  bool operator==(const TrackRange&) const = default;
};

// The sensitivity to extra injections: positions of 0.2 ms.
inline constexpr TrackRange kExtraInjectionTrack{0, 18};
inline constexpr double kExtraInjectionMsPerPosition = 0.2;
// The enrichment in acceleration, moved by its buttons in steps of 5.
inline constexpr TrackRange kAccelerationTrack{-50, 50};
inline constexpr int kAccelerationStep = 5;

// `position` moved by `by`, kept within `range`.
int MovedPosition(int position, int by, const TrackRange& range);
// The track position of a sensitivity in ms, rounded to the nearest position.
int ExtraInjectionPosition(double ms);
// The range the acceleration track bar highlights: all of it while bit 0 of the live auxiliary
// byte is set, -1 ... 0 otherwise.
TrackRange AccelerationHighlight(int auxiliary);

}  // namespace vehicle
