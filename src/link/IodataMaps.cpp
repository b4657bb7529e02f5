// TStreamDati: the k-coefficient map, its zones and the emission map.

#include <algorithm>

#include "contracts/ParameterNumbers.h"
#include "link/ImageCatalogue.h"
#include "link/Iodata.h"
#include "link/KMapZones.h"

using namespace datastore;

namespace {

constexpr int kCellMin = 0;
constexpr int kCellMax = 255;
constexpr int kZoneCorrectionMin = -128;
constexpr int kZoneCorrectionMax = 127;
constexpr int kEmisRpmMax = 10000;
constexpr double kEmisLoadMax = 3.0;
constexpr long double kEmisLoadRounding = 0.0005;
constexpr long double kMilliPerUnit = 1000;
constexpr double kEmisVoltMax = 5.0;
constexpr int kEmisOffsetCentre = 127;  // offset mode: value = 127 - raw
constexpr double kEmisResetVolts = 0.5;
constexpr std::int32_t kEmisOffsetModeBit = 0x80;
constexpr std::int32_t kLambdaInvertedBit = 0x01;

}  // namespace

// ---- k-map ----

void TStreamDati::SetKMapDimensions(int lastRow, int columns) {
  // A last row of -1 means no rows; the column count may be zero.
  kmapLastRow_ = std::clamp(lastRow, -1, kKMapMaxRows - 1);
  kmapColumns_ = std::clamp(columns, 0, kKMapMaxColumns);
}

int TStreamDati::GetKMapCell(int row, int col) const {
  return ReadField(Field::KMapCell, row, col).value_or(0);
}

void TStreamDati::SetKMapCell(int row, int col, int value) {
  // Values are clamped to 0..255 before writing.
  WriteField(Field::KMapCell, row, col, std::clamp(value, kCellMin, kCellMax));
}

int TStreamDati::GetKMapColAxis(int col) const {
  return ReadField(Field::KMapColAxis, 0, col).value_or(0);
}

void TStreamDati::SetKMapColAxis(int col, int value) {
  // Written unclamped; only the bounds of the position are checked.
  WriteField(Field::KMapColAxis, 0, col, value);
}

double TStreamDati::GetKMapRowAxis(int row) const {
  const std::optional<std::int32_t> raw = ReadField(Field::KMapRowAxis, 0, row);
  return raw ? RawToValue(Conversion::Time, *raw, GetTimeUnit()) : 0.0;
}

void TStreamDati::SetKMapRowAxis(int row, double ms) {
  WriteField(Field::KMapRowAxis, 0, row, ValueToRaw(Conversion::Time, ms, GetTimeUnit()));
}

// ---- zones ----

int TStreamDati::GetZoneCorr(int r, int c) const {
  return ReadField(Field::ZoneCorrection, r, c).value_or(0);
}

void TStreamDati::SetZoneCorr(int r, int c, int value) {
  WriteField(Field::ZoneCorrection, r, c,
             std::clamp(value, kZoneCorrectionMin, kZoneCorrectionMax));
}

void TStreamDati::GetKMapCellZone(int row, int col, int& zoneRow, int& zoneCol) const {
  zoneRow = 0;
  zoneCol = 0;
  // Outside the current k-map both outputs stay 0.
  if (!InField(Field::KMapCell, row, col)) return;
  const Zone zone = KMapCellZone(row, col);
  zoneRow = zone.row;
  zoneCol = zone.column;
}

// Adds delta to every cell of zone (r, c) in the current map and then to the zone's correction.
void TStreamDati::ShiftZone(int r, int c, int delta) {
  if (!InField(Field::ZoneCorrection, r, c)) return;
  for (int row = 0; row <= kmapLastRow_; ++row) {
    for (int col = 0; col < kmapColumns_; ++col) {
      const Zone zone = KMapCellZone(row, col);
      if (zone.row != r || zone.column != c) continue;
      // Done in long long so a large delta cannot overflow int. Cells whose result would leave
      // 0..255 keep their old value instead of being clamped.
      const long long moved = static_cast<long long>(GetKMapCell(row, col)) + delta;
      if (moved >= kCellMin && moved <= kCellMax) SetKMapCell(row, col, static_cast<int>(moved));
    }
  }
  const long long correction = static_cast<long long>(GetZoneCorr(r, c)) + delta;
  // The correction itself is clamped to -128..127 rather than skipped.
  SetZoneCorr(
      r, c,
      static_cast<int>(std::clamp<long long>(correction, kZoneCorrectionMin, kZoneCorrectionMax)));
}

// ---- emission map ----

int TStreamDati::GetEmisRpm(int col) const {
  return ReadField(Field::EmisRpm, 0, col).value_or(0);
}

void TStreamDati::SetEmisRpm(int col, int rpm) {
  // Speeds outside 0..10000 are dropped silently.
  if (InBounds(rpm, 0, kEmisRpmMax)) WriteField(Field::EmisRpm, 0, col, rpm);
}

double TStreamDati::GetEmisLoad(int row) const {
  const std::optional<std::int32_t> raw = ReadField(Field::EmisLoad, 0, row);
  return raw ? RawToValue(Conversion::Milli, *raw, GetTimeUnit()) : 0.0;
}

void TStreamDati::SetEmisLoad(int row, double load) {
  // Capped at 3.0 with no lower bound. The 0.0005 added before scaling to thousandths lifts values
  // such as 1.2345 to 1.235, giving 1235 after truncation.
  if (load > kEmisLoadMax) load = kEmisLoadMax;
  WriteField(Field::EmisLoad, 0, row, TruncateToRaw((load + kEmisLoadRounding) * kMilliPerUnit));
}

double TStreamDati::EmisValue(std::int32_t raw) const {
  // In offset mode raw 127 means 0 and raw 100 means 27.
  if (GetEmisOffsetMode() != 0) return kEmisOffsetCentre - raw;
  return RawToValue(Conversion::Volt, raw, GetTimeUnit());
}

std::int32_t TStreamDati::EmisRaw(double value) const {
  if (GetEmisOffsetMode() != 0) {
    // Limiting the offset to ±127 keeps raw in 0..254, e.g. -10 gives 137.
    const double offset = std::clamp<double>(value, -kEmisOffsetCentre, kEmisOffsetCentre);
    return TruncateToRaw(kEmisOffsetCentre - static_cast<long double>(offset));
  }
  // Outside offset mode the value is clamped to 0..5 V before conversion.
  return ValueToRaw(Conversion::Volt, std::clamp(value, 0.0, kEmisVoltMax), GetTimeUnit());
}

double TStreamDati::GetEmisBase(int col) const {
  const std::optional<std::int32_t> raw = ReadField(Field::EmisBase, 0, col);
  return raw ? EmisValue(*raw) : 0.0;
}

void TStreamDati::SetEmisBase(int col, double value) {
  WriteField(Field::EmisBase, 0, col, EmisRaw(value));
}

double TStreamDati::GetEmisCell(int row, int col) const {
  const std::optional<std::int32_t> raw = ReadField(Field::EmisCell, row, col);
  return raw ? EmisValue(*raw) : 0.0;
}

void TStreamDati::SetEmisCell(int row, int col, double value) {
  WriteField(Field::EmisCell, row, col, EmisRaw(value));
}

int TStreamDati::GetEmisOffsetMode() const {
  return (image_.Get(kParamLambdaType) & kEmisOffsetModeBit) != 0 ? 1 : 0;
}

int TStreamDati::GetLambdaInverted() const {
  return (image_.Get(kParamLambdaType) & kLambdaInvertedBit) != 0 ? 1 : 0;
}

void TStreamDati::ResetEmisMap() {
  // The reset writes 0 (raw 127) in offset mode and 0.5 V otherwise, to the base row and every
  // cell row.
  const double value = GetEmisOffsetMode() != 0 ? 0.0 : kEmisResetVolts;
  for (int col = 0; col < kEmisColumns; ++col) {
    SetEmisBase(col, value);
    for (int row = 0; row < kEmisCellRows; ++row) SetEmisCell(row, col, value);
  }
}
