// TStreamDati: the temperature curves and the tables that depend on them.

#include <algorithm>

#include "contracts/ParameterNumbers.h"
#include "link/Iodata.h"

using namespace datastore;

namespace {

// Upper bound for both correction setters; std::min lets negative values through unchanged.
constexpr int kCorrectionMax = 200;
constexpr int kAxisFirst = 0;
// The first and last breakpoints hold raw values, not temperatures, in both axis tables.
constexpr int kAxisLast = kTempAxisCount - 1;
constexpr std::int32_t kAxisFirstRaw = 0;  // the fixed ends of both breakpoint tables
constexpr std::int32_t kAxisLastRaw = 255;
constexpr long double kDegreeRounding = 0.5;
// Curve type used for the second curve when it is not supplied by the ECU.
constexpr int kStandardSensorType = 0;
constexpr double kGasTablePercentMax = 99.9;
// Compact entries hold percent × 10 / 3, e.g. 30% gives 100, clamped to the signed byte range
// below.
constexpr long double kCompactPerPercent = 10;
constexpr double kCompactScale = 1.0 / 3.0;
constexpr std::int32_t kCompactMin = -128;
constexpr std::int32_t kCompactMax = 127;
// Wide entries hold hundredths of a percent, e.g. 12.5% gives 1250.
constexpr long double kWidePerPercent = 100;

}  // namespace

// ---- curves ----

void TStreamDati::SelectTempRidCurve(int type) {
  // A type with no curve leaves the current reducer curve in place.
  if (const std::optional<TempCurve> curve = ResistanceCurve(type)) tempRidCurve_ = *curve;
}

void TStreamDati::SelectTempMotCurve(bool fromEcu) {
  if (fromEcu) {
    tempMotCurve_ =
        EcuSuppliedCurve(image_.Elements(kParamCustomTempHeader, 0, kCustomTempHeaderCount),
                         image_.Elements(kParamCustomTempPoints, 0, kEcuCurveMaxPoints));
  } else {
    // If even the standard curve is missing, an empty default curve is used.
    tempMotCurve_ = ResistanceCurve(kStandardSensorType).value_or(TempCurve{});
  }
}

double TStreamDati::RawToTempRid(std::int32_t raw) const {
  return RawToTemperature(tempRidCurve_, raw);
}

std::int32_t TStreamDati::TempRidToRaw(double celsius) const {
  return TemperatureToRaw(tempRidCurve_, celsius);
}

double TStreamDati::RawToTempMot(std::int32_t raw) const {
  return RawToTemperature(tempMotCurve_, raw);
}

std::int32_t TStreamDati::TempMotToRaw(double celsius) const {
  return TemperatureToRaw(tempMotCurve_, celsius);
}

// Option 9 and 10 change the curve under values kept in degrees: read them in degrees on the old
// curve, switch, and write them back so that their raw values follow the new one.
void TStreamDati::RewriteReducerTemperatures(int curveType) {
  // The reads must come before SelectTempRidCurve, because GetValue and GetTempRidAxis convert
  // through the curve that is current.
  const double changeOver = GetValue(kParamReducerTemperature);
  std::array<int, kTempAxisCount> axis{};
  // The end entries are read raw here, but SetTempAxis rewrites them as 0 and 255 whatever is
  // passed.
  for (int i = 0; i < kTempAxisCount; ++i) axis[static_cast<std::size_t>(i)] = GetTempRidAxis(i);
  SelectTempRidCurve(curveType);
  SetValue(kParamReducerTemperature, changeOver);
  for (int i = 0; i < kTempAxisCount; ++i) SetTempRidAxis(i, axis[static_cast<std::size_t>(i)]);
}

// Same sequence as RewriteReducerTemperatures, for the second curve, with its change-over
// temperature, calibration temperature and axis.
void TStreamDati::RewriteSecondTemperatures(bool fromEcu) {
  const double changeOver = GetValue(kParamSecondChangeOverTemperature);
  const double calibration = GetValue(kParamCalibrationTemperature);
  std::array<int, kTempAxisCount> axis{};
  for (int i = 0; i < kTempAxisCount; ++i) axis[static_cast<std::size_t>(i)] = GetTempMotAxis(i);
  SelectTempMotCurve(fromEcu);
  SetValue(kParamSecondChangeOverTemperature, changeOver);
  SetValue(kParamCalibrationTemperature, calibration);
  for (int i = 0; i < kTempAxisCount; ++i) SetTempMotAxis(i, axis[static_cast<std::size_t>(i)]);
}

// ---- corrections and their breakpoints ----

int TStreamDati::GetTempRidCorr(int i) const {
  // Indexes outside the field read as 0, as do the other getters here that use value_or.
  return ReadField(Field::ReducerCorrection, 0, i).value_or(0);
}

void TStreamDati::SetTempRidCorr(int i, int value) {
  WriteField(Field::ReducerCorrection, 0, i, std::min(value, kCorrectionMax));
}

int TStreamDati::GetTempMotCorr(int i) const {
  return ReadField(Field::SecondCorrection, 0, i).value_or(0);
}

void TStreamDati::SetTempMotCorr(int i, int value) {
  WriteField(Field::SecondCorrection, 0, i, std::min(value, kCorrectionMax));
}

int TStreamDati::GetTempAxis(Field axis, int i, const TempCurve& curve) const {
  const std::optional<std::int32_t> raw = ReadField(axis, 0, i);
  if (!raw) return 0;
  // The two end entries are returned raw, not converted.
  if (i == kAxisFirst || i == kAxisLast) return *raw;
  return TruncateToRaw(RawToTemperature(curve, *raw) + kDegreeRounding);
}

void TStreamDati::SetTempAxis(Field axis, int i, int celsius, const TempCurve& curve) {
  // The first entry is always written as 0 and the last as 255; celsius is used only for interior
  // entries.
  std::int32_t raw = kAxisFirstRaw;
  if (i == kAxisLast) {
    raw = kAxisLastRaw;
  } else if (i != kAxisFirst) {
    raw = TemperatureToRaw(curve, celsius);
  }
  WriteField(axis, 0, i, raw);
}

int TStreamDati::GetTempRidAxis(int i) const {
  return GetTempAxis(Field::ReducerAxis, i, tempRidCurve_);
}

void TStreamDati::SetTempRidAxis(int i, int celsius) {
  SetTempAxis(Field::ReducerAxis, i, celsius, tempRidCurve_);
}

int TStreamDati::GetTempMotAxis(int i) const {
  return GetTempAxis(Field::SecondAxis, i, tempMotCurve_);
}

void TStreamDati::SetTempMotAxis(int i, int celsius) {
  SetTempAxis(Field::SecondAxis, i, celsius, tempMotCurve_);
}

int TStreamDati::GetCustomTempParam(int i) const {
  return ReadField(Field::CustomTempHeader, 0, i).value_or(0);
}

int TStreamDati::GetCustomTempPoint(int i) const {
  return ReadField(Field::CustomTempPoint, 0, i).value_or(0);
}

// ---- reducer table ----

double TStreamDati::GetGasTableAxis(int i) const {
  const std::optional<std::int32_t> raw = ReadField(Field::GasTableAxis, 0, i);
  // An index outside the field reads as 0.0; otherwise the conversion follows the current time
  // unit.
  return raw ? RawToValue(Conversion::Milli, *raw, GetTimeUnit()) : 0.0;
}

void TStreamDati::SetGasTableAxis(int i, double value) {
  WriteField(Field::GasTableAxis, 0, i, ValueToRaw(Conversion::Milli, value, GetTimeUnit()));
}

void TStreamDati::SetGasTableValue(int i, double percent) {
  // Clamped to ±99.9% before scaling, whichever layout compactGasTable_ selects.
  const long double x = std::clamp(percent, -kGasTablePercentMax, kGasTablePercentMax);
  if (compactGasTable_) {
    WriteField(Field::GasTableCompact, 0, i,
               std::clamp(TruncateToRaw(x * kCompactPerPercent * kCompactScale), kCompactMin,
                          kCompactMax));
  } else {
    WriteField(Field::GasTableWide, 0, i, TruncateToRaw(x * kWidePerPercent));
  }
}
