/*
 * Writes a map's axis references and the temperature grids' breakpoints into the TStreamDati
 * store. WriteReferences checks each set with FirstOutOfOrder before writing it through a
 * ReferenceTarget's member-function pointers. ChangeBreakpoints computes each breakpoint's new
 * value from the cell dialog's mode, and writes it only when the row still rises strictly
 * afterwards.
 */
#include "vehicle/mapgrid/MapReferences.h"

#include <cmath>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapModification.h"

namespace vehicle {

namespace {

// Columns 0 to 7 hold breakpoints.
constexpr int kLastBreakpointColumn = 7;  // column 8 lies beyond the last breakpoint
constexpr double kPerCent = 0.01;

int NewBreakpoint(int current, int entered, CellChange change) {
  switch (change) {
    case CellChange::Absolute:
      return entered;
    case CellChange::Linear:
      return current + entered;
    case CellChange::Percentage:
      // The result is truncated toward zero: 40 with -25 gives 40 * 0.75 = 30.
      return static_cast<int>(std::trunc(current * (entered * kPerCent + 1)));
  }
  return current;
}

}  // namespace

const ReferenceTarget kEmissionReferences{&TStreamDati::SetEmisRpm, &TStreamDati::SetEmisLoad,
                                          kTextSpeedReferencesOutOfOrder,
                                          kTextPressureReferencesOutOfOrder};
const ReferenceTarget kKMapReferences{&TStreamDati::SetKMapColAxis, &TStreamDati::SetKMapRowAxis,
                                      kTextSpeedReferencesOutOfOrder,
                                      kTextTimeReferencesOutOfOrder};

std::optional<int> FirstOutOfOrder(std::span<const double> values) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    // Written as !(a < b), so equal neighbours also count as out of order. For example, {1000,
    // 1000, 2000} gives 0.
    if (!(values[i - 1] < values[i])) return static_cast<int>(i - 1);
  }
  return std::nullopt;
}

std::optional<ReferenceFault> WriteReferences(TStreamDati& data, const ReferenceTarget& target,
                                              std::span<const double> speeds,
                                              std::span<const double> rows) {
  if (const auto field = FirstOutOfOrder(speeds)) {
    return ReferenceFault{target.columnText, false, *field};
  }
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    (data.*target.setColumn)(static_cast<int>(i), static_cast<int>(speeds[i]));
  }
  // Speeds written above stay in the store when the row check fails.
  if (const auto field = FirstOutOfOrder(rows)) return ReferenceFault{target.rowText, true, *field};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    (data.*target.setRow)(static_cast<int>(i), rows[i]);
  }
  return std::nullopt;
}

void ChangeBreakpoints(TStreamDati& data, const TemperatureTable& table, int left, int right,
                       int entered, CellChange change) {
  const auto breakpoint = [&](int column) {
    return (data.*table.breakpoint)(TemperatureCorrectionSource::ElementOf(column));
  };
  for (int column = std::max(left, 0); column <= std::min(right, kLastBreakpointColumn); ++column) {
    const int current = breakpoint(column);
    const int value = NewBreakpoint(current, entered, change);
    // Neighbours are read from the store at this moment. Columns run left to right, so the left
    // neighbour may already hold the value written earlier in this pass. Example: neighbours 10
    // and 30 accept 25 but skip 30.
    const bool aboveLeft = column == 0 || breakpoint(column - 1) < value;
    const bool belowRight = column == kLastBreakpointColumn || value < breakpoint(column + 1);
    // A breakpoint that keeps its degrees is not written: through the sensor's curve the same
    // degrees may give another raw value.
    if (value != current && aboveLeft && belowRight) {
      (data.*table.setBreakpoint)(TemperatureCorrectionSource::ElementOf(column), value);
    }
  }
}

}  // namespace vehicle
