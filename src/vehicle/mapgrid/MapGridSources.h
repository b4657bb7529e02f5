#pragma once

#include "vehicle/mapgrid/MapGridSource.h"

class TStreamDati;

namespace vehicle {

// How one map reaches the data store, as plain functions of the store.
struct StoreMap {
  int (*rows)(const TStreamDati&);
  int (*columns)(const TStreamDati&);
  double (*rowAxis)(const TStreamDati&, int row);
  double (*columnAxis)(const TStreamDati&, int column);
  double (*cell)(const TStreamDati&, int row, int column);
  void (*setCell)(TStreamDati&, int row, int column, double value);
  CellLimits (*limits)(const TStreamDati&);
  double (*absolute)(const TStreamDati&, double entered);
};

// The k-coefficient map: the rows the window shows (GetKMapLastRow, the store's extra last row
// stays out), petrol injection times (ms) down, engine speeds (rpm) across, cells 0 ... 255.
extern const StoreMap kKMap;
// The emission map: row 0 is the base row, rows 1 ... 3 the other three; manifold pressures
// (bar) down, engine speeds (rpm) across; volts, or signed offsets in offset mode.
extern const StoreMap kEmissionMap;

// The manual carburation zones: load levels 0 ... 3 down, idle and off-idle across, corrections
// -50 ... 50. Setting a cell shifts the zone (ShiftZone): every k-map cell of the zone that stays
// within 0 ... 255 moves by the change, and the correction with it.
extern const StoreMap kCarburationZones;

// A map of the store as a grid source; cells outside the map are neither read nor written.
class StoreMapSource final : public MapGridSource {
 public:
  StoreMapSource(TStreamDati& data, const StoreMap& map) : data_(data), map_(map) {}
  int Rows() const override { return map_.rows(data_); }
  int Columns() const override { return map_.columns(data_); }
  double RowAxis(int row) const override { return map_.rowAxis(data_, row); }
  double ColumnAxis(int column) const override { return map_.columnAxis(data_, column); }
  double Cell(int row, int column) const override;
  void SetCell(int row, int column, double value) override;
  CellLimits Limits() const override { return map_.limits(data_); }
  double AbsoluteValue(double entered) const override { return map_.absolute(data_, entered); }

 private:
  TStreamDati& data_;
  const StoreMap& map_;
};

// The store's accessors of one temperature correction table.
struct TemperatureTable {
  int (TStreamDati::*correction)(int) const;
  void (TStreamDati::*setCorrection)(int, int);
  int (TStreamDati::*breakpoint)(int) const;
  void (TStreamDati::*setBreakpoint)(int, int);
};
extern const TemperatureTable kReducerTemperature;
extern const TemperatureTable kGasTemperature;

// A temperature correction grid: one row of corrections under nine columns, coldest first.
// Column c stands for element 8 - c of the store's tables; column 8 lies beyond the last
// breakpoint. Cells hold what the store holds, 100 + the percentage the grid shows.
class TemperatureCorrectionSource final : public MapGridSource {
 public:
  static constexpr int kColumns = 9;
  static constexpr int kCorrectionZero = 100;  // stored value of a 0 % correction

  TemperatureCorrectionSource(TStreamDati& data, const TemperatureTable& table)
      : data_(data), table_(table) {}
  int Rows() const override { return 1; }
  int Columns() const override { return kColumns; }
  double RowAxis(int) const override { return 0; }
  double ColumnAxis(int column) const override;  // °C
  double Cell(int row, int column) const override;
  void SetCell(int row, int column, double value) override;
  CellLimits Limits() const override;
  double AbsoluteValue(double entered) const override { return StoredValue(entered); }
  double ShownValue(double stored) const override { return stored - kCorrectionZero; }
  double StoredValue(double shown) const override { return shown + kCorrectionZero; }

  static int ElementOf(int column) { return kColumns - 1 - column; }

 private:
  TStreamDati& data_;
  const TemperatureTable& table_;
};

}  // namespace vehicle
