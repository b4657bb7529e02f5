/*
 * Adapts the store's k-coefficient, emission and temperature-correction tables to the
 * MapGridSource interface, each with its size, axes, cell access and value limits. Every setter
 * writes only the cells that Inside finds within the source's current Rows and Columns, so
 * out-of-range writes are dropped without notice.
 */
#include "vehicle/MapGridSources.h"

#include <cmath>

#include "link/Iodata.h"

namespace vehicle {

namespace {

constexpr int kKMapCellMax = 255;
constexpr int kEmissionRows = 4;
constexpr int kEmissionColumns = 12;
constexpr double kEmissionVoltMax = 5.0;
constexpr double kEmissionOffsetMax = 127;
constexpr int kTemperatureCorrectionMax = 200;

bool Inside(const MapGridSource& source, int row, int column) {
  return row >= 0 && row < source.Rows() && column >= 0 && column < source.Columns();
}

}  // namespace

// ---- k-coefficient map ----

int KMapSource::Rows() const {
  return data_.GetKMapLastRow();
}
int KMapSource::Columns() const {
  return data_.GetKMapColCount();
}
double KMapSource::RowAxis(int row) const {
  return data_.GetKMapRowAxis(row);
}
double KMapSource::ColumnAxis(int column) const {
  return data_.GetKMapColAxis(column);
}
double KMapSource::Cell(int row, int column) const {
  return data_.GetKMapCell(row, column);
}

void KMapSource::SetCell(int row, int column, double value) {
  // static_cast truncates toward zero, so 12.7 is stored as 12.
  if (Inside(*this, row, column)) data_.SetKMapCell(row, column, static_cast<int>(value));
}

CellLimits KMapSource::Limits() const {
  // The true flag marks these as whole-number cells for ChangedCell's truncation.
  return {0, kKMapCellMax, true};
}
double KMapSource::AbsoluteValue(double entered) const {
  // An absolute entry of -12 becomes 12.
  return std::abs(entered);
}

// ---- emission map ----

int EmissionMapSource::Rows() const {
  return kEmissionRows;
}
int EmissionMapSource::Columns() const {
  return kEmissionColumns;
}
double EmissionMapSource::RowAxis(int row) const {
  return data_.GetEmisLoad(row);
}
double EmissionMapSource::ColumnAxis(int column) const {
  return data_.GetEmisRpm(column);
}

double EmissionMapSource::Cell(int row, int column) const {
  // Row 0 is the base line; grid rows 1 to 3 map to emission cells 0 to 2, the same shift SetCell
  // applies.
  return row == 0 ? data_.GetEmisBase(column) : data_.GetEmisCell(row - 1, column);
}

void EmissionMapSource::SetCell(int row, int column, double value) {
  if (!Inside(*this, row, column)) return;
  if (row == 0) {
    data_.SetEmisBase(column, value);
  } else {
    data_.SetEmisCell(row - 1, column, value);
  }
}

// Percentages of emission values are not truncated, offsets included.
CellLimits EmissionMapSource::Limits() const {
  // A nonzero offset mode allows signed fractional offsets within ±127; otherwise the limits are 0
  // to 5 volts.
  if (data_.GetEmisOffsetMode() != 0) return {-kEmissionOffsetMax, kEmissionOffsetMax, false};
  return {0, kEmissionVoltMax, false};
}

double EmissionMapSource::AbsoluteValue(double entered) const {
  // In offset mode the sign is kept, so -3 stays -3; otherwise it becomes 3.
  return data_.GetEmisOffsetMode() != 0 ? entered : std::abs(entered);
}

// ---- temperature corrections ----

const TemperatureTable kReducerTemperature{
    &TStreamDati::GetTempRidCorr, &TStreamDati::SetTempRidCorr, &TStreamDati::GetTempRidAxis,
    &TStreamDati::SetTempRidAxis};
// Each table bundles TStreamDati member-function pointers: one correction getter and setter and
// one breakpoint getter and setter.
const TemperatureTable kGasTemperature{&TStreamDati::GetTempMotCorr, &TStreamDati::SetTempMotCorr,
                                       &TStreamDati::GetTempMotAxis, &TStreamDati::SetTempMotAxis};

double TemperatureCorrectionSource::ColumnAxis(int column) const {
  return (data_.*table_.breakpoint)(ElementOf(column));
}

double TemperatureCorrectionSource::Cell(int row, int column) const {
  if (!Inside(*this, row, column)) return 0;
  return (data_.*table_.correction)(ElementOf(column));
}

// Corrections are written as int, truncated toward zero; breakpoints are not written through this
// method.
void TemperatureCorrectionSource::SetCell(int row, int column, double value) {
  if (Inside(*this, row, column)) {
    (data_.*table_.setCorrection)(ElementOf(column), static_cast<int>(value));
  }
}

CellLimits TemperatureCorrectionSource::Limits() const {
  return {0, kTemperatureCorrectionMax, true};
}

}  // namespace vehicle
