/*
 * Binds each grid map to the data store's accessors: three StoreMap tables of plain functions
 * (k-map, emission map, carburation zones) drive StoreMapSource, and two TemperatureTable sets of
 * member pointers drive TemperatureCorrectionSource. No value is cached, so every read and write
 * goes straight to the store given at construction. StoreMapSource and the temperature grid check
 * a cell against the source's current size before a cell read or write; a read outside returns 0
 * and a write outside is dropped.
 */
#include "vehicle/mapgrid/MapGridSources.h"

#include <cmath>

#include "link/Iodata.h"

namespace vehicle {

namespace {

constexpr int kKMapCellMax = 255;
constexpr int kEmissionRows = 4;
constexpr int kEmissionColumns = 12;
constexpr double kEmissionVoltMax = 5.0;
constexpr double kEmissionOffsetMax = 127;
// One raw step of the stored emission values, volts (raw x 5 / 255) or offsets.
constexpr double kEmissionVoltStep = 5.0 / 255;
constexpr double kEmissionOffsetStep = 1;
constexpr int kTemperatureCorrectionMax = 200;
constexpr int kZoneRowsWithCells = 4;
constexpr int kZoneColumnsWithCells = 2;  // idle, off-idle: zone columns 2 and 3 hold no cell
constexpr int kZoneCorrectionLimit = 50;

// Rows() and Columns() are asked anew on every call, so a map whose size changed in the store is
// bounded by its new size. With Rows() 4, row 4 is outside.
bool Inside(const MapGridSource& source, int row, int column) {
  return row >= 0 && row < source.Rows() && column >= 0 && column < source.Columns();
}

}  // namespace

double StoreMapSource::Cell(int row, int column) const {
  return Inside(*this, row, column) ? map_.cell(data_, row, column) : 0;
}

void StoreMapSource::SetCell(int row, int column, double value) {
  if (Inside(*this, row, column)) map_.setCell(data_, row, column, value);
}

const StoreMap kKMap{
    [](const TStreamDati& d) { return d.GetKMapLastRow(); },
    [](const TStreamDati& d) { return d.GetKMapColCount(); },
    [](const TStreamDati& d, int row) { return d.GetKMapRowAxis(row); },
    [](const TStreamDati& d, int column) -> double { return d.GetKMapColAxis(column); },
    [](const TStreamDati& d, int row, int column) -> double { return d.GetKMapCell(row, column); },
    [](TStreamDati& d, int row, int column, double value) {
      // The cast truncates toward zero, as CellLimits::whole promises: 12.9 is stored as 12 and
      // -0.7 as 0.
      d.SetKMapCell(row, column, static_cast<int>(value));
    },
    [](const TStreamDati&) {
      // The default read-back tolerance of 0.5 applies, one half of the whole-number step.
      return CellLimits{0, kKMapCellMax, true};
    },
    [](const TStreamDati&, double entered) { return std::abs(entered); },
};

// Percentages of emission values are not truncated, offsets included.
const StoreMap kEmissionMap{
    [](const TStreamDati&) { return kEmissionRows; },
    [](const TStreamDati&) { return kEmissionColumns; },
    [](const TStreamDati& d, int row) { return d.GetEmisLoad(row); },
    [](const TStreamDati& d, int column) -> double { return d.GetEmisRpm(column); },
    [](const TStreamDati& d, int row, int column) {
      // Grid row 0 is the base row, and grid rows 1 ... 3 are the store's emission rows 0 ... 2:
      // grid row 2 reads GetEmisCell(1, column).
      return row == 0 ? d.GetEmisBase(column) : d.GetEmisCell(row - 1, column);
    },
    [](TStreamDati& d, int row, int column, double value) {
      if (row == 0) {
        // The value is passed on as a double, so neither volts nor offsets lose their fraction
        // here.
        d.SetEmisBase(column, value);
      } else {
        d.SetEmisCell(row - 1, column, value);
      }
    },
    [](const TStreamDati& d) {
      // The tolerance is one raw step of the mode in use: 1 in offset mode, 5 / 255 (about 0.0196
      // V) in voltage mode.
      return d.GetEmisOffsetMode() != 0
                 ? CellLimits{-kEmissionOffsetMax, kEmissionOffsetMax, false, kEmissionOffsetStep}
                 : CellLimits{0, kEmissionVoltMax, false, kEmissionVoltStep};
    },
    [](const TStreamDati& d, double entered) {
      // In voltage mode a negative entry counts as its magnitude, so -2.5 gives 2.5; offsets keep
      // their sign.
      return d.GetEmisOffsetMode() != 0 ? entered : std::abs(entered);
    },
};

// A zone's cell is its correction; writing it shifts the zone's block of the k-map by the
// difference, so that the map and the correction move together.
const StoreMap kCarburationZones{
    [](const TStreamDati&) { return kZoneRowsWithCells; },
    [](const TStreamDati&) { return kZoneColumnsWithCells; },
    [](const TStreamDati&, int row) -> double { return row; },
    [](const TStreamDati&, int column) -> double { return column; },
    [](const TStreamDati& d, int row, int column) -> double { return d.GetZoneCorr(row, column); },
    [](TStreamDati& d, int row, int column, double value) {
      // ShiftZone gets the change, not the new value. With a correction of 10, writing 15.7
      // truncates to 15 and shifts the zone by 5; writing the current value shifts it by 0.
      d.ShiftZone(row, column, static_cast<int>(value) - d.GetZoneCorr(row, column));
    },
    [](const TStreamDati&) {
      return CellLimits{-kZoneCorrectionLimit, kZoneCorrectionLimit, true};
    },
    [](const TStreamDati&, double entered) { return entered; },
};

// ---- temperature corrections ----

const TemperatureTable kReducerTemperature{
    &TStreamDati::GetTempRidCorr, &TStreamDati::SetTempRidCorr, &TStreamDati::GetTempRidAxis,
    &TStreamDati::SetTempRidAxis};
// The two tables differ only in which of the store's accessors they name.
const TemperatureTable kGasTemperature{&TStreamDati::GetTempMotCorr, &TStreamDati::SetTempMotCorr,
                                       &TStreamDati::GetTempMotAxis, &TStreamDati::SetTempMotAxis};

// Columns run opposite to the store's elements: column 0 reads breakpoint element 8 and column 8
// reads element 0.
double TemperatureCorrectionSource::ColumnAxis(int column) const {
  return (data_.*table_.breakpoint)(ElementOf(column));
}

double TemperatureCorrectionSource::Cell(int row, int column) const {
  // Rows() is 1, so only row 0 passes the check, and the row plays no further part.
  if (!Inside(*this, row, column)) return 0;
  return (data_.*table_.correction)(ElementOf(column));
}

void TemperatureCorrectionSource::SetCell(int row, int column, double value) {
  // The value arrives in stored units (100 + the shown percentage) and is truncated to an int.
  if (Inside(*this, row, column)) {
    (data_.*table_.setCorrection)(ElementOf(column), static_cast<int>(value));
  }
}

CellLimits TemperatureCorrectionSource::Limits() const {
  // Stored 0 ... 200 is shown as -100 ... +100 % through ShownValue.
  return {0, kTemperatureCorrectionMax, true};
}

}  // namespace vehicle
