// The walk of the key catalogue and the entries whose values are one plain key and one unit
// value each, with the small rules that adjust them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "link/Iodata.h"
#include "link/LinkStatus.h"
#include "link/ParameterNumbers.h"
#include "persistence/CatalogueProgress.h"
#include "persistence/ConfigurationTransfer.h"

namespace transfer {

using persistence::EntrySize;
using persistence::KeyShape;
using persistence::TransferGroup;

namespace {

constexpr int kCountFlag = 0x100;
constexpr int kCountShift = 12;

using datastore::kParamInjectorType;
constexpr int kInjectorTypeElement = 1;
using datastore::kParamMaxCurrentTime;
constexpr int kLaterFamily = 2;  // families from 2 on know the newer parameters
constexpr std::int32_t kDefaultTimeBase = 2560;
constexpr std::int32_t kEmulationDelayDefault = 150;
constexpr double kUnitMilliseconds = 0.00025 * 0.004;  // one time unit per time-base step

// Rule O: the default opening time of the injector types that need one (ms).
struct InjectorOpeningDefault {
  int injectorType;
  double ms;
};
constexpr InjectorOpeningDefault kOpeningDefaults[] = {{23, 2.5}, {82, 1.3}, {80, 0.8}};

// Rule N: the injector type whose maximum current time is corrected, and the corrections.
constexpr int kCorrectedInjectorType = 23;
constexpr int kTenthsReplacedAlways = 38;        // 3.8 ms ...
constexpr double kReplacementAlways = 6.0;       // ... becomes 6.0 ms
constexpr int kTenthsReplacedOnOldFamily = 60;   // 6.0 ms on a family below 2 ...
constexpr double kReplacementOnOldFamily = 4.4;  // ... becomes 4.4 ms
constexpr double kSafeDelayMinimumMs = 0.1;      // rule P
constexpr double kSafeDelayDefaultMs = 2.0;

}  // namespace

void ConfigurationTransfer::WalkCatalogue() {
  const auto catalogue = persistence::KeyCatalogue();
  for (const Entry& entry : catalogue.first(catalogue.size() - 1)) {
    if (Selected(entry)) {
      switch (entry.rule) {
        case 'D':
          RunKMapSize(entry);
          break;
        case 'G':
          RunNotes(entry);
          break;
        case 'H':
          RunVehicleRecord(entry);
          break;
        case 'L':
          RunPressureCoefficients(entry);
          break;
        case 'M':
          RunInjectorType(entry);
          break;
        default:
          RunPlain(entry);
          break;
      }
    }
    // Every entry moves the progress, selected or not; only the notes depend on their group.
    if (entry.rule != 'G' || (request_.groups & GroupBase) != 0)
      Advance(persistence::EntryProgress(entry, data_.GetKMapLastRow()));
  }
  RunVersionBlock(catalogue.back());
}

bool ConfigurationTransfer::Selected(const Entry& entry) const {
  switch (entry.group) {
    case TransferGroup::Always:
      return true;
    case TransferGroup::Base:
      return (request_.groups & GroupBase) != 0;
    case TransferGroup::Fuel:
      return (request_.groups & GroupFuel) != 0;
    case TransferGroup::FuelOrKMap:
      return (request_.groups & (GroupFuel | GroupKMap)) != 0;
  }
  return false;
}

persistence::KMapSize ConfigurationTransfer::KMap() const {
  return {data_.GetKMapLastRow(), data_.GetKMapColCount()};
}

std::vector<const IniDocument*> ConfigurationTransfer::KeySources() {
  std::vector<const IniDocument*> sources;
  if (Has(TxReadFile) && file_.IsOpen()) sources.push_back(&file_.Ini());
  if (Has(TxReadSecureResource) && secure_.IsOpen()) sources.push_back(&secure_.Ini());
  return sources;
}

IniDocument* ConfigurationTransfer::KeyTarget() {
  return Has(TxWriteFile) && file_.IsOpen() ? &file_.Ini() : nullptr;
}

// ---- the unit's view of an entry ----

int ConfigurationTransfer::UnitColumns(const Entry& entry) const {
  switch (entry.size) {
    case EntrySize::Fixed:
      return (entry.code & kCountFlag) ? (entry.code >> kCountShift) & 0xFF : 1;
    case EntrySize::KMapRows:
      return std::max(data_.GetKMapLastRow(), 0);
    case EntrySize::KMapColumns:
    case EntrySize::KMapRowsPlusOne:
      return data_.GetKMapColCount();
  }
  return 1;
}

int ConfigurationTransfer::UnitRows(const Entry& entry) const {
  if (entry.size == EntrySize::KMapRowsPlusOne) return data_.GetKMapLastRow() + 1;
  return entry.shape == KeyShape::Matrix ? entry.rows : 1;
}

int ConfigurationTransfer::UnitCode(const Entry& entry) const {
  if (entry.size == EntrySize::Fixed) return entry.code;
  return (UnitColumns(entry) << kCountShift) + entry.code;
}

// The image's values of one exchange: row `row` of a matrix, else the vector or scalar.
std::span<std::int32_t> ConfigurationTransfer::Held(const Entry& entry, int row) {
  const int parameter = persistence::ImageParameter(entry);
  return entry.shape == KeyShape::Matrix ? data_.Image().Row(parameter, row, UnitColumns(entry))
                                         : data_.Image().Elements(parameter, 0, UnitColumns(entry));
}

// Reads the entry's values into the image, row by row for matrices. The buffers start with what
// the image holds, so a parameter the unit does not hold keeps its value. Returns the last status.
std::int32_t ConfigurationTransfer::ReadUnitValues(const Entry& entry) {
  const int columns = UnitColumns(entry);
  const int rows = UnitRows(entry);
  const bool matrix = entry.shape == KeyShape::Matrix;
  int status = 0;
  for (int r = 0; r < rows && columns > 0; ++r) {
    const auto held = Held(entry, r);
    if (held.empty()) break;  // outside what the image holds: nothing to exchange
    std::vector<std::int32_t> values(held.begin(), held.end());
    const int bytes = columns * static_cast<int>(sizeof(std::int32_t));
    const bool accepted = matrix ? Unit().ReadElement(UnitCode(entry), values.data(), r, bytes)
                                 : Unit().Read(UnitCode(entry), values.data(), bytes);
    if (entry.rule == 'A' && !accepted) values[0] = kDefaultTimeBase;
    std::copy(values.begin(), values.end(), held.begin());
    CheckRead(accepted);
    status = Unit().GetLastStatus();
  }
  return status;
}

void ConfigurationTransfer::WriteUnitValues(const Entry& entry) {
  const int columns = UnitColumns(entry);
  const int rows = UnitRows(entry);
  const bool matrix = entry.shape == KeyShape::Matrix;
  for (int r = 0; r < rows && columns > 0; ++r) {
    const auto held = Held(entry, r);
    if (held.empty()) break;
    const int bytes = columns * static_cast<int>(sizeof(std::int32_t));
    bool accepted = false;
    if (matrix)
      accepted = Unit().WriteRow(UnitCode(entry), held.data(), r, bytes);
    else if ((UnitCode(entry) & kCountFlag) == 0)
      accepted = Unit().Write(UnitCode(entry), held[0]);
    else
      accepted = Unit().WriteBlock(UnitCode(entry), held.data(), bytes);
    CheckWrite(accepted);
  }
}

// ---- an ordinary entry ----

void ConfigurationTransfer::RunPlain(const Entry& entry) {
  const bool exchanged = entry.rule != 'R';  // the learnt sequence copy is never exchanged
  const bool written = exchanged && !entry.readOnly && entry.rule != 'A' && entry.rule != 'J';
  if (Has(TxReadKeys)) {
    ReadPlainKeys(entry);
    AfterKeysRead(entry);
  }
  if (exchanged && Has(TxReadEcu)) AfterUnitRead(entry, ReadUnitValues(entry));
  // Reads that only serve a write are passed over with the link down, as the writes are.
  if (entry.rule == 'J' && Has(TxWriteEcu) && Connected()) ReadUnitValues(entry);
  if (IniDocument* target = KeyTarget(); target && entry.shape != KeyShape::None)
    persistence::WriteKeys(entry, *target, data_.Image(), KMap());
  if (written && Has(TxWriteEcu)) {
    BeforeUnitWrite(entry);
    WriteUnitValues(entry);
    AfterUnitWrite(entry, Unit().GetLastStatus());
  }
  AfterEntry(entry);
}

void ConfigurationTransfer::ReadPlainKeys(const Entry& entry) {
  if (entry.rule == 'C') data_.SelectTempMotCurve(false);
  persistence::ApplyDefaults(entry, data_.Image(), Defaults(), KMap());
  if (entry.shape == KeyShape::None) return;
  for (const IniDocument* source : KeySources())
    persistence::ReadKeys(entry, *source, data_.Image(), KMap());
}

void ConfigurationTransfer::AfterKeysRead(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  const int parameter = persistence::ImageParameter(entry);
  switch (entry.rule) {
    case 'O': {
      const std::int32_t type = image.Get(kParamInjectorType, kInjectorTypeElement);
      if (image.Get(parameter) != 0) break;
      for (const InjectorOpeningDefault& row : kOpeningDefaults) {
        if (row.injectorType == type) image.Set(parameter, 0, TimeUnits(row.ms));
      }
      break;
    }
    case 'P':
      if (data_.GetTimeUnit() * kUnitMilliseconds * image.Get(parameter) < kSafeDelayMinimumMs)
        image.Set(parameter, 0, TimeUnits(kSafeDelayDefaultMs));
      break;
    case 'Q':
      data_.SetProbeConfigFlag(true);
      break;
    default:
      break;
  }
}

void ConfigurationTransfer::AfterUnitRead(const Entry& entry, int status) {
  datastore::ParameterImage& image = data_.Image();
  const int parameter = persistence::ImageParameter(entry);
  const std::int32_t before = image.Get(parameter);
  switch (entry.rule) {
    case 'K':
      if (data_.GetEcuFamily() >= kLaterFamily && before == 0) {
        image.Set(parameter, 0, kEmulationDelayDefault);
        CheckWrite(Unit().Write(UnitCode(entry), kEmulationDelayDefault));
      }
      break;
    case 'N':
      BeforeUnitWrite(entry);
      if (image.Get(parameter) != before) WriteUnitValues(entry);
      break;
    case 'O':
      AfterKeysRead(entry);
      if (image.Get(parameter) != before)
        CheckWrite(Unit().Write(UnitCode(entry), image.Get(parameter)));
      break;
    case 'Q':
      AfterUnitWrite(entry, status);
      break;
    default:
      break;
  }
}

void ConfigurationTransfer::BeforeUnitWrite(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  const int parameter = persistence::ImageParameter(entry);
  switch (entry.rule) {
    case 'I':  // writing to the unit always clears the diagnosis states
      for (int i = 0; i < entry.count; ++i) image.Set(parameter, i, 0);
      break;
    case 'K':
      if (data_.GetEcuFamily() >= kLaterFamily && image.Get(parameter) == 0)
        image.Set(parameter, 0, kEmulationDelayDefault);
      break;
    case 'N': {
      if (image.Get(kParamInjectorType, kInjectorTypeElement) != kCorrectedInjectorType) break;
      const double ms = image.Get(kParamMaxCurrentTime) * data_.GetTimeUnit() * kUnitMilliseconds;
      const int tenths = static_cast<int>(std::lround(ms * 10));
      if (tenths == kTenthsReplacedAlways)
        image.Set(kParamMaxCurrentTime, 0, TimeUnits(kReplacementAlways));
      else if (tenths == kTenthsReplacedOnOldFamily && data_.GetEcuFamily() < kLaterFamily)
        image.Set(kParamMaxCurrentTime, 0, TimeUnits(kReplacementOnOldFamily));
      break;
    }
    default:
      break;
  }
}

void ConfigurationTransfer::AfterUnitWrite(const Entry& entry, int status) {
  switch (entry.rule) {
    case 'B':  // the unit may keep another sensor type than the one sent
      if (Connected()) ReadUnitValues(entry);
      break;
    case 'Q':
      data_.SetProbeConfigFlag(data_.GetEcuFamily() >= kLaterFamily &&
                               (status & kLinkStatusNotHeld) == 0);
      break;
    default:
      break;
  }
}

void ConfigurationTransfer::AfterEntry(const Entry& entry) {
  const int parameter = persistence::ImageParameter(entry);
  if (entry.rule == 'B') data_.SelectTempRidCurve(data_.Image().Get(parameter));
  if (entry.rule == 'C') data_.SelectTempMotCurve(data_.GetOption(10) != 0);
}

}  // namespace transfer
