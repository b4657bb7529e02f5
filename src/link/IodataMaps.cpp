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
constexpr int kEmisColumns = 12;
constexpr int kEmisCellRows = 3;  // parameter 112 holds emission map rows 2 ... 4
constexpr int kEmisLoadRows = 4;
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
  kmapLastRow_ = std::clamp(lastRow, -1, kKMapMaxRows - 1);
  kmapColumns_ = std::clamp(columns, 0, kKMapMaxColumns);
}

int TStreamDati::GetKMapCell(int row, int col) const {
  if (!InBounds(row, 0, kmapLastRow_) || !InBounds(col, 0, kmapColumns_ - 1)) return 0;
  return image_.GetCell(kParamKMap, row, col);
}

void TStreamDati::SetKMapCell(int row, int col, int value) {
  if (!InBounds(row, 0, kmapLastRow_) || !InBounds(col, 0, kmapColumns_ - 1)) return;
  WriteRaw(SetterRule::MarksAlways, {WriteShape::Cell, kParamKMap, row, col},
           std::clamp(value, kCellMin, kCellMax));
}

int TStreamDati::GetKMapColAxis(int col) const {
  if (!InBounds(col, 0, kmapColumns_ - 1)) return 0;
  return image_.Get(kParamKMapColAxis, col);
}

void TStreamDati::SetKMapColAxis(int col, int value) {
  if (!InBounds(col, 0, kmapColumns_ - 1)) return;
  WriteRaw(SetterRule::MarksAlways, {WriteShape::Element, kParamKMapColAxis, 0, col}, value);
}

double TStreamDati::GetKMapRowAxis(int row) const {
  if (!InBounds(row, 0, kmapLastRow_ - 1)) return 0.0;
  return RawToValue(Conversion::Time, image_.Get(kParamKMapRowAxis, row), GetTimeUnit());
}

void TStreamDati::SetKMapRowAxis(int row, double ms) {
  if (!InBounds(row, 0, kmapLastRow_ - 1)) return;
  WriteRaw(SetterRule::MarksAlways, {WriteShape::Element, kParamKMapRowAxis, 0, row},
           ValueToRaw(Conversion::Time, ms, GetTimeUnit()));
}

// ---- zones ----

int TStreamDati::GetZoneCorr(int r, int c) const {
  if (!InBounds(r, 0, kZoneRows - 1) || !InBounds(c, 0, kZoneColumns - 1)) return 0;
  return image_.GetCell(kParamZoneCorrection, r, c);
}

void TStreamDati::SetZoneCorr(int r, int c, int value) {
  if (!InBounds(r, 0, kZoneRows - 1) || !InBounds(c, 0, kZoneColumns - 1)) return;
  WriteRaw(SetterRule::MarksAlways, {WriteShape::Cell, kParamZoneCorrection, r, c},
           std::clamp(value, kZoneCorrectionMin, kZoneCorrectionMax));
}

void TStreamDati::GetKMapCellZone(int row, int col, int& zoneRow, int& zoneCol) const {
  zoneRow = 0;
  zoneCol = 0;
  if (!InBounds(row, 0, kmapLastRow_) || !InBounds(col, 0, kmapColumns_ - 1)) return;
  const Zone zone = KMapCellZone(row, col);
  zoneRow = zone.row;
  zoneCol = zone.column;
}

void TStreamDati::ShiftZone(int r, int c, int delta) {
  if (!InBounds(r, 0, kZoneRows - 1) || !InBounds(c, 0, kZoneColumns - 1)) return;
  for (int row = 0; row <= kmapLastRow_; ++row) {
    for (int col = 0; col < kmapColumns_; ++col) {
      const Zone zone = KMapCellZone(row, col);
      if (zone.row != r || zone.column != c) continue;
      const long long moved = static_cast<long long>(GetKMapCell(row, col)) + delta;
      if (moved >= kCellMin && moved <= kCellMax) SetKMapCell(row, col, static_cast<int>(moved));
    }
  }
  const long long correction = static_cast<long long>(GetZoneCorr(r, c)) + delta;
  SetZoneCorr(
      r, c,
      static_cast<int>(std::clamp<long long>(correction, kZoneCorrectionMin, kZoneCorrectionMax)));
}

// ---- emission map ----

int TStreamDati::GetEmisRpm(int col) const {
  if (!InBounds(col, 0, kEmisColumns - 1)) return 0;
  return image_.Get(kParamEmisRpm, col);
}

void TStreamDati::SetEmisRpm(int col, int rpm) {
  if (!InBounds(col, 0, kEmisColumns - 1) || !InBounds(rpm, 0, kEmisRpmMax)) return;
  WriteRaw(SetterRule::MarksFirst, {WriteShape::Element, kParamEmisRpm, 0, col}, rpm);
}

double TStreamDati::GetEmisLoad(int row) const {
  if (!InBounds(row, 0, kEmisLoadRows - 1)) return 0.0;
  return RawToValue(Conversion::Milli, image_.Get(kParamEmisLoad, row), GetTimeUnit());
}

void TStreamDati::SetEmisLoad(int row, double load) {
  if (!InBounds(row, 0, kEmisLoadRows - 1)) return;
  if (load > kEmisLoadMax) load = kEmisLoadMax;
  const std::int32_t raw = TruncateToRaw((load + kEmisLoadRounding) * kMilliPerUnit);
  WriteRaw(SetterRule::MarksOnAcceptance, {WriteShape::Element, kParamEmisLoad, 0, row}, raw);
}

double TStreamDati::EmisValue(std::int32_t raw) const {
  if (GetEmisOffsetMode() != 0) return kEmisOffsetCentre - raw;
  return RawToValue(Conversion::Volt, raw, GetTimeUnit());
}

std::int32_t TStreamDati::EmisRaw(double value) const {
  if (GetEmisOffsetMode() != 0) {
    const double offset = std::clamp<double>(value, -kEmisOffsetCentre, kEmisOffsetCentre);
    return TruncateToRaw(kEmisOffsetCentre - static_cast<long double>(offset));
  }
  return ValueToRaw(Conversion::Volt, std::clamp(value, 0.0, kEmisVoltMax), GetTimeUnit());
}

double TStreamDati::GetEmisBase(int col) const {
  if (!InBounds(col, 0, kEmisColumns - 1)) return 0.0;
  return EmisValue(image_.Get(kParamEmisBase, col));
}

void TStreamDati::SetEmisBase(int col, double value) {
  if (!InBounds(col, 0, kEmisColumns - 1)) return;
  WriteRaw(SetterRule::MarksOnAcceptance, {WriteShape::Element, kParamEmisBase, 0, col},
           EmisRaw(value));
}

double TStreamDati::GetEmisCell(int row, int col) const {
  if (!InBounds(row, 0, kEmisCellRows - 1) || !InBounds(col, 0, kEmisColumns - 1)) return 0.0;
  return EmisValue(image_.GetCell(kParamEmisCells, row, col));
}

void TStreamDati::SetEmisCell(int row, int col, double value) {
  if (!InBounds(row, 0, kEmisCellRows - 1) || !InBounds(col, 0, kEmisColumns - 1)) return;
  WriteRaw(SetterRule::MarksOnAcceptance, {WriteShape::Cell, kParamEmisCells, row, col},
           EmisRaw(value));
}

int TStreamDati::GetEmisOffsetMode() const {
  return (image_.Get(kParamLambdaType) & kEmisOffsetModeBit) != 0 ? 1 : 0;
}

int TStreamDati::GetLambdaInverted() const {
  return (image_.Get(kParamLambdaType) & kLambdaInvertedBit) != 0 ? 1 : 0;
}

void TStreamDati::ResetEmisMap() {
  const double value = GetEmisOffsetMode() != 0 ? 0.0 : kEmisResetVolts;
  for (int col = 0; col < kEmisColumns; ++col) {
    SetEmisBase(col, value);
    for (int row = 0; row < kEmisCellRows; ++row) SetEmisCell(row, col, value);
  }
}
