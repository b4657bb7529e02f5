// The walk of the key catalogue, the entries whose values are one plain key and one unit value
// each, and the small rules that adjust them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "contracts/DataCodeLayout.h"
#include "contracts/LinkStatus.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "link/Iodata.h"
#include "link/ValueConversion.h"
#include "persistence/CatalogueProgress.h"
#include "persistence/ConfigurationTransfer.h"

namespace transfer {

using persistence::EntrySize;
using persistence::KeyShape;
using persistence::TransferGroup;
using persistence::TransferRule;

namespace {

using datastore::kParamInjectorType;
constexpr int kInjectorTypeElement = 1;
constexpr int kLaterFamily = 2;  // families from 2 on know the newer parameters
constexpr std::int32_t kEmulationDelayDefault = 150;

// The default opening time of the injector types that need one (ms).
struct InjectorOpeningDefault {
  int injectorType;
  double ms;
};
constexpr InjectorOpeningDefault kOpeningDefaults[] = {{23, 2.5}, {82, 1.3}, {80, 0.8}};

// The injector type whose maximum current time is corrected, and the corrections.
constexpr int kCorrectedInjectorType = 23;
constexpr int kTenthsReplacedAlways = 38;        // 3.8 ms ...
constexpr double kReplacementAlways = 6.0;       // ... becomes 6.0 ms
constexpr int kTenthsReplacedOnOldFamily = 60;   // 6.0 ms on a family below 2 ...
constexpr double kReplacementOnOldFamily = 4.4;  // ... becomes 4.4 ms
constexpr double kSafeDelayMinimumMs = 0.1;
constexpr double kSafeDelayDefaultMs = 2.0;

}  // namespace

// What a special rule adds to the ordinary run of an entry. A hook that changes the values just
// read from the unit has the changed values written back.
struct ConfigurationTransfer::RuleHooks {
  TransferRule rule = TransferRule::None;
  Hook run = &ConfigurationTransfer::RunPlain;  // the whole entry
  Hook beforeKeys = nullptr;                    // before the defaults are assigned
  Hook afterKeys = nullptr;
  Hook afterUnitRead = nullptr;
  Hook beforeUnitWrite = nullptr;
  Hook afterUnitWrite = nullptr;
  Hook afterEntry = nullptr;  // in every mode
  bool exchanged = true;      // false: never read from or written to the unit
  bool readForWrite = false;  // read from the unit before a unit write too
  bool defaultsOnRefusedRead = false;
  bool progressWhenSelected = false;  // else the entry moves the progress selected or not
};

const ConfigurationTransfer::RuleHooks& ConfigurationTransfer::HooksOf(TransferRule rule) {
  using T = ConfigurationTransfer;
  using R = TransferRule;
  static const RuleHooks kHooks[] = {
      {.rule = R::TimeBase, .defaultsOnRefusedRead = true},
      {.rule = R::ReducerSensorType,
       .afterUnitWrite = &T::ReadBackFromUnit,  // the unit may keep another type than sent
       .afterEntry = &T::SelectReducerCurve},
      {.rule = R::UnitTemperatureTable,
       .beforeKeys = &T::UseStandardMotorCurve,
       .afterEntry = &T::SelectMotorCurve},
      {.rule = R::KMapSize, .run = &T::RunKMapSize},
      {.rule = R::Notes, .run = &T::RunNotes, .progressWhenSelected = true},
      {.rule = R::VehicleRecord, .run = &T::RunVehicleRecord},
      {.rule = R::DiagnosisStates, .beforeUnitWrite = &T::ClearValues},
      {.rule = R::EcuFamily, .readForWrite = true},
      {.rule = R::EmulationDelay,
       .afterUnitRead = &T::CorrectEmulationDelay,
       .beforeUnitWrite = &T::CorrectEmulationDelay},
      {.rule = R::PressureCoefficients, .run = &T::RunPressureCoefficients},
      {.rule = R::InjectorType, .run = &T::RunInjectorType},
      {.rule = R::MaxCurrentTime,
       .afterUnitRead = &T::CorrectMaxCurrentTime,
       .beforeUnitWrite = &T::CorrectMaxCurrentTime},
      {.rule = R::InjectorOpeningTime,
       .afterKeys = &T::CorrectOpeningTime,
       .afterUnitRead = &T::CorrectOpeningTime},
      {.rule = R::SafeDelay, .afterKeys = &T::CorrectSafeDelay},
      {.rule = R::LambdaTypes,
       .afterKeys = &T::AssumeLambdaTypes,
       .afterUnitRead = &T::NoteLambdaTypes,
       .afterUnitWrite = &T::NoteLambdaTypes},
      {.rule = R::LearntSequenceCopy, .exchanged = false},
  };
  static const RuleHooks kPlain{};
  const auto* hooks = std::find_if(std::begin(kHooks), std::end(kHooks),
                                   [rule](const RuleHooks& h) { return h.rule == rule; });
  return hooks == std::end(kHooks) ? kPlain : *hooks;
}

void ConfigurationTransfer::Call(Hook hook, const Entry& entry) {
  if (hook != nullptr) (this->*hook)(entry);
}

void ConfigurationTransfer::WalkCatalogue() {
  walked_ = true;
  const auto catalogue = persistence::KeyCatalogue();
  for (const Entry& entry : catalogue.first(catalogue.size() - 1)) {
    const RuleHooks& hooks = HooksOf(entry.rule);
    const bool selected = Selected(entry);
    if (selected) Call(hooks.run, entry);
    if (selected || !hooks.progressWhenSelected)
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
      return datacode::IsWholeVector(entry.code) ? datacode::CountOf(entry.code) : 1;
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
  return (UnitColumns(entry) << datacode::kCountShift) + entry.code;
}

// The image's values of one exchange: row `row` of a matrix, else the vector or scalar.
std::span<std::int32_t> ConfigurationTransfer::Held(const Entry& entry, int row) {
  const int parameter = persistence::ImageParameter(entry);
  return entry.shape == KeyShape::Matrix ? data_.Image().Row(parameter, row, UnitColumns(entry))
                                         : data_.Image().Elements(parameter, 0, UnitColumns(entry));
}

std::vector<std::int32_t> ConfigurationTransfer::HeldValues(const Entry& entry) {
  std::vector<std::int32_t> values;
  for (int r = 0; r < UnitRows(entry); ++r) {
    const auto held = Held(entry, r);
    values.insert(values.end(), held.begin(), held.end());
  }
  return values;
}

// Reads the entry's values into the image, row by row for matrices. The buffers start with what
// the image holds, so a parameter the unit does not hold keeps its value.
void ConfigurationTransfer::ReadUnitValues(const Entry& entry) {
  const int columns = UnitColumns(entry);
  const int rows = UnitRows(entry);
  const bool matrix = entry.shape == KeyShape::Matrix;
  for (int r = 0; r < rows && columns > 0; ++r) {
    const auto held = Held(entry, r);
    if (held.empty()) break;  // outside what the image holds: nothing to exchange
    std::vector<std::int32_t> values(held.begin(), held.end());
    const int bytes = columns * static_cast<int>(sizeof(std::int32_t));
    const bool accepted = matrix ? Unit().ReadElement(UnitCode(entry), values.data(), r, bytes)
                                 : Unit().Read(UnitCode(entry), values.data(), bytes);
    std::copy(values.begin(), values.end(), held.begin());
    if (!accepted && HooksOf(entry.rule).defaultsOnRefusedRead)
      persistence::ApplyDefaults(entry, data_.Image(), Defaults(), KMap());
    CheckRead(accepted);
  }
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
    else if (!datacode::IsWholeVector(UnitCode(entry)))
      accepted = Unit().Write(UnitCode(entry), held[0]);
    else
      accepted = Unit().WriteBlock(UnitCode(entry), held.data(), bytes);
    CheckWrite(accepted);
  }
}

// ---- an ordinary entry ----

void ConfigurationTransfer::RunPlain(const Entry& entry) {
  const RuleHooks& hooks = HooksOf(entry.rule);
  if (Has(TxReadKeys)) {
    Call(hooks.beforeKeys, entry);
    persistence::ApplyDefaults(entry, data_.Image(), Defaults(), KMap());
    if (entry.shape != KeyShape::None) {
      for (const IniDocument* source : KeySources())
        persistence::ReadKeys(entry, *source, data_.Image(), KMap());
    }
    Call(hooks.afterKeys, entry);
  }
  if (hooks.exchanged && Has(TxReadEcu)) {
    ReadUnitValues(entry);
    const std::vector<std::int32_t> read = HeldValues(entry);
    Call(hooks.afterUnitRead, entry);
    if (HeldValues(entry) != read) WriteUnitValues(entry);
  }
  // Reads that only serve a write are passed over with the writes.
  if (hooks.readForWrite && Has(TxWriteEcu) && !PassingUnitOver()) ReadUnitValues(entry);
  if (IniDocument* target = KeyTarget(); target && entry.shape != KeyShape::None)
    persistence::WriteKeys(entry, *target, data_.Image(), KMap());
  if (hooks.exchanged && !entry.readOnly && Has(TxWriteEcu)) {
    Call(hooks.beforeUnitWrite, entry);
    WriteUnitValues(entry);
    Call(hooks.afterUnitWrite, entry);
  }
  Call(hooks.afterEntry, entry);
}

// ---- the small rules ----

void ConfigurationTransfer::ReadBackFromUnit(const Entry& entry) {
  if (Connected()) ReadUnitValues(entry);
}

void ConfigurationTransfer::SelectReducerCurve(const Entry& entry) {
  data_.SelectTempRidCurve(data_.Image().Get(persistence::ImageParameter(entry)));
}

void ConfigurationTransfer::UseStandardMotorCurve(const Entry&) {
  data_.SelectTempMotCurve(false);
}

void ConfigurationTransfer::SelectMotorCurve(const Entry&) {
  data_.SelectTempMotCurve(data_.GetOption(datastore::kOptionUnitTemperatureTable) != 0);
}

void ConfigurationTransfer::ClearValues(const Entry& entry) {
  for (int i = 0; i < entry.count; ++i) data_.Image().Set(persistence::ImageParameter(entry), i, 0);
}

void ConfigurationTransfer::CorrectEmulationDelay(const Entry& entry) {
  const int parameter = persistence::ImageParameter(entry);
  if (data_.GetEcuFamily() >= kLaterFamily && data_.Image().Get(parameter) == 0)
    data_.Image().Set(parameter, 0, kEmulationDelayDefault);
}

void ConfigurationTransfer::CorrectMaxCurrentTime(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  if (image.Get(kParamInjectorType, kInjectorTypeElement) != kCorrectedInjectorType) return;
  const int parameter = persistence::ImageParameter(entry);
  const double ms =
      datastore::RawToValue(datastore::Conversion::Time, image.Get(parameter), data_.GetTimeUnit());
  const int tenths = static_cast<int>(std::lround(ms * 10));
  if (tenths == kTenthsReplacedAlways)
    image.Set(parameter, 0, TimeUnits(kReplacementAlways));
  else if (tenths == kTenthsReplacedOnOldFamily && data_.GetEcuFamily() < kLaterFamily)
    image.Set(parameter, 0, TimeUnits(kReplacementOnOldFamily));
}

void ConfigurationTransfer::CorrectOpeningTime(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  const int parameter = persistence::ImageParameter(entry);
  if (image.Get(parameter) != 0) return;
  const std::int32_t type = image.Get(kParamInjectorType, kInjectorTypeElement);
  for (const InjectorOpeningDefault& row : kOpeningDefaults) {
    if (row.injectorType == type) image.Set(parameter, 0, TimeUnits(row.ms));
  }
}

void ConfigurationTransfer::CorrectSafeDelay(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  const int parameter = persistence::ImageParameter(entry);
  const double ms =
      datastore::RawToValue(datastore::Conversion::Time, image.Get(parameter), data_.GetTimeUnit());
  if (ms < kSafeDelayMinimumMs) image.Set(parameter, 0, TimeUnits(kSafeDelayDefaultMs));
}

void ConfigurationTransfer::AssumeLambdaTypes(const Entry&) {
  data_.SetProbeConfigFlag(true);
}

// After an exchange: a unit of an older family, or one that does not hold them, has no types.
void ConfigurationTransfer::NoteLambdaTypes(const Entry&) {
  const bool held = (Unit().GetLastStatus() & kLinkStatusNotHeld) == 0;
  data_.SetProbeConfigFlag(data_.GetEcuFamily() >= kLaterFamily && held);
}

}  // namespace transfer
