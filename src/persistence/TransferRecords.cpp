// The catalogue entries whose rules shape their own keys and exchanges: the k-map size, the
// notes, the vehicle record, the pressure coefficients, the software injector type and the
// block of versions and programming date.

#include <QDate>
#include <QFileInfo>
#include <array>
#include <cmath>

#include "Version.h"
#include "contracts/ParameterNumbers.h"
#include "link/DataCode.h"
#include "link/EcuIdentity.h"
#include "link/Iodata.h"
#include "persistence/CatalogueProgress.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/NotePacking.h"
#include "persistence/OperatingSystemText.h"
#include "persistence/PressureScale.h"
#include "persistence/VehicleRecordKeys.h"

namespace transfer {

namespace {

using datastore::kCommandMapSize;
using datastore::kParamKMap;

using datastore::kParamNotes;

using datastore::kParamTitle;
// Element 0 of the title record holds the certified flag and element 1 is set to 0, so the
// description starts at element 2.
constexpr int kRecordFirstCharacter = 2;
// The description is cut to this length, or padded with NUL bytes up to it, before it is copied.
constexpr int kRecordCharacters = 28;
constexpr std::int32_t kRecordCertified = 0x80;
constexpr char kDefaultDescription[] = "DIZE4RUZ_0";
constexpr int kDescriptionKeyBytes = 30;  // the record's text field with its terminator
constexpr int kInfoTextKeyBytes = 50;
constexpr int kEuroKeyBytes = 10;
// Used only when keys are read and the file has no "CentCubici". A read from the unit takes the
// unit's own displacement instead.
constexpr int kDefaultDisplacement = 1600;

using datastore::kGasTableCompactCode;
using datastore::kGasTableWideCode;
using datastore::kParamGasTableCompact;
using datastore::kParamGasTableWide;
using datastore::kParamReducerTableFormat;

using datastore::kInjectorTypeCode;
using datastore::kParamInjectorType;

using datastore::kParamDisplacement;
using datastore::kParamLastProgDate;
constexpr std::int32_t kDefaultProgDate = 36526;  // 1 January 2000
constexpr int kVersionKeyBytes = 20;
constexpr int kSystemKeyBytes = 100;
// Caps the program version written as "Prt0001".
constexpr qsizetype kProgramVersionLength = 20;
constexpr char kUnknownFirmware[] = "xxx.xx";
constexpr char kUnknownProgram[] = "xx.xx.xx.xxxx";
constexpr char kUnknownSystem[] = "Linux xxxx";

// Day number of a date counted from 30 December 1899.
std::int32_t DayNumber(const QDate& date) {
  // daysTo counts forward from the base date, so an earlier date gives a negative number.
  return static_cast<std::int32_t>(QDate(1899, 12, 30).daysTo(date));
}

}  // namespace

// Every key source is read in turn, and the last one that holds the key wins. A key that no source
// holds gives nullopt.
std::optional<std::int32_t> ConfigurationTransfer::ReadInteger(const Entry& entry,
                                                               const char* key) {
  std::optional<std::int32_t> value;
  for (const IniDocument* source : KeySources()) {
    if (auto read = source->ReadInteger(entry.section, key)) value = read;
  }
  return value;
}

// ---- k-map size: never written to the unit ----

void ConfigurationTransfer::RunKMapSize(const Entry& entry) {
  if (Has(TxReadKeys)) {
    const int lastRow = ReadInteger(entry, "NumeroRighe")
                            .value_or(static_cast<std::int8_t>(services_.defaultLastRow));
    const int columns = ReadInteger(entry, "NumeroColonne")
                            .value_or(static_cast<std::int8_t>(services_.defaultColumns));
    data_.SetKMapDimensions(lastRow, columns);
  }
  // The map-size command is sent only over a link. The buffer goes out holding the parameter
  // number, with a count of 1. On success, buffer[0] is taken as the column count and buffer[1]
  // less one as the last row, so 16 gives 15.
  if (Has(TxReadEcu | TxWriteEcu) && data_.VirEzivevezur.Link() != nullptr) {
    std::array<std::uint8_t, 2> buffer{kParamKMap, 0};
    int count = 1;
    if (Unit().Command(kCommandMapSize, buffer.data(), &count, static_cast<int>(buffer.size())))
      data_.SetKMapDimensions(buffer[1] - 1, buffer[0]);
  }
  // The file gets whatever dimensions memory holds after the reads above, or the earlier ones when
  // neither read ran.
  if (IniDocument* target = KeyTarget()) {
    target->WriteInteger(entry.section, "NumeroRighe", data_.GetKMapLastRow());
    target->WriteInteger(entry.section, "NumeroColonne", data_.GetKMapColCount());
  }
}

// ---- notes: 64 characters of 6 bits in 48 bytes of the unit, each byte a progress step ----

void ConfigurationTransfer::RunNotes(const Entry& entry) {
  if (Has(TxReadKeys)) {
    // The notes are cleared first, so a file without the key leaves them empty. The last source
    // that holds the key wins.
    data_.SetConfigNotes({});
    for (const IniDocument* source : KeySources()) {
      if (auto text = source->ReadText(entry.section, entry.keys, 0)) data_.SetConfigNotes(*text);
    }
  }
  if (Has(TxReadEcu)) {
    std::array<std::int32_t, persistence::kNoteBytes> bytes{};
    // The bytes are read one element at a time. A break leaves the remaining bytes at zero when
    // they are unpacked.
    for (int i = 0; i < persistence::kNoteBytes; ++i) {
      const bool accepted = Unit().ReadElement(kParamNotes, &bytes[static_cast<std::size_t>(i)], i,
                                               sizeof(std::int32_t));
      // This is checked before CheckRead, so a unit without a notes parameter stops the loop
      // instead of failing the read.
      if (LastStatusHasNoParameter()) break;
      CheckRead(accepted);
      Advance(persistence::CodeWeight(kParamNotes));
    }
    data_.SetConfigNotes(persistence::UnpackNote(bytes));
  }
  if (IniDocument* target = KeyTarget())
    target->WriteText(entry.section, entry.keys, data_.GetConfigNotes());
  if (Has(TxWriteEcu)) {
    const auto bytes = persistence::PackNote(data_.GetConfigNotes());
    for (int j = 0; j < persistence::kNoteBytes; ++j) {
      const bool accepted = Unit().WriteElement(kParamNotes, j, bytes[static_cast<std::size_t>(j)]);
      // While connected, a unit that lacks the parameter clears the notes in memory and ends the
      // write. Without a connection, the status goes on to CheckWrite.
      if (LastStatusHasNoParameter() && Connected()) {
        data_.SetConfigNotes({});
        break;
      }
      CheckWrite(accepted);
      Advance(persistence::CodeWeight(kParamNotes));
    }
  }
}

// ---- vehicle record and the [Generale] description ----

void ConfigurationTransfer::RunVehicleRecord(const Entry& entry) {
  if (Has(TxReadKeys)) ReadVehicleKeys(entry);
  if (Has(TxReadEcu)) {
    // After the unit's values are read, the vehicle details are rebuilt. Only the displacement
    // comes from the unit, info text 1 becomes the title, and texts 2 to 5 are emptied.
    ReadUnitValues(entry);
    // The unit keeps none of the description but its title: the rest is what the unit's own
    // values say, or nothing.
    VehicleDetails vehicle;
    vehicle.displacement = static_cast<int>(data_.GetValue(kParamDisplacement));
    data_.Vehicle() = vehicle;
    data_.StoreInfoText(1, data_.GetConfigTitle());
    for (int field = 2; field <= 5; ++field) data_.StoreInfoText(field, {});
  }
  // Checked here because WriteVehicleKeys dereferences KeyTarget() without testing it.
  if (KeyTarget()) WriteVehicleKeys(entry);
  if (Has(TxWriteEcu)) WriteUnitValues(entry);
}

void ConfigurationTransfer::ReadVehicleKeys(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  const auto sources = KeySources();
  const auto text = [&](const char* key, qsizetype maxLength) {
    std::optional<QByteArray> value;
    for (const IniDocument* source : sources) {
      if (auto read = source->ReadText(entry.section, key, maxLength)) value = read;
    }
    return value;
  };
  const auto integer = [&](const char* key, int& target) {
    if (auto value = ReadInteger(entry, key)) target = *value;
  };

  image.Set(kParamTitle, 1, 0);
  QByteArray characters = kDefaultDescription;
  // The default applies when no source has the key. A 10-character description is copied as 10
  // characters followed by 18 NUL bytes.
  if (auto description = text("DescrizAuto", kDescriptionKeyBytes)) characters = *description;
  characters = characters.leftJustified(kRecordCharacters, '\0', true);
  for (int i = 0; i < kRecordCharacters; ++i)
    image.Set(kParamTitle, kRecordFirstCharacter + i, static_cast<unsigned char>(characters[i]));
  // The certified bit changes in the image only: loading a file never writes the unit.
  bool certified = true;
  for (const IniDocument* source : sources) {
    if (auto value = source->ReadBoolean(entry.section, "Ufficiale")) certified = *value;
  }
  image.Set(kParamTitle, 0, certified ? kRecordCertified : 0);

  VehicleDetails& vehicle = data_.Vehicle();
  // The vehicle is reset before the keys are read, so any field the file lacks keeps its default.
  vehicle = VehicleDetails{};
  vehicle.displacement = kDefaultDisplacement;
  data_.StoreInfoText(1, data_.GetConfigTitle());
  for (int field = 2; field <= 5; ++field) data_.StoreInfoText(field, {});
  // The description is read a second time with the longer info-text limit, and it replaces the
  // title copied into field 1.
  if (auto value = text("DescrizAuto", kInfoTextKeyBytes)) data_.StoreInfoText(1, *value);
  if (auto value = text("Euro", kEuroKeyBytes)) data_.StoreInfoText(2, *value);
  integer("CentCubici", vehicle.displacement);
  integer("Valvole", vehicle.valves);
  integer("N cilindri", vehicle.cylinders);
  // The value is stored in hundredths, so 7300 gives 73.
  if (auto value = ReadInteger(entry, "Potenza")) vehicle.power = *value / persistence::kPowerScale;
  if (auto value = text("Motore", kInfoTextKeyBytes)) data_.StoreInfoText(3, *value);
  if (auto value = text("Centralina", kInfoTextKeyBytes)) data_.StoreInfoText(4, *value);
  if (auto value = text("Cambio", kInfoTextKeyBytes)) data_.StoreInfoText(5, *value);
  integer("AnnoVettura", vehicle.year);
}

void ConfigurationTransfer::WriteVehicleKeys(const Entry& entry) {
  // Only the file's name is written, without its folder, and it is converted to the language's
  // code page.
  persistence::WriteVehicleRecordKeys(
      data_, *KeyTarget(), entry.section,
      data_.Translator.ToCodePage(QFileInfo(request_.fileName).fileName()));
}

// ---- pressure coefficients: byte or word scale, as the unit keeps them ----

void ConfigurationTransfer::RunPressureCoefficients(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  persistence::PressureCoefficients set;
  // Takes the table selected by the current compact flag from the image into set.
  const auto load = [&] {
    set.byteScale = data_.CompactGasTable();
    const int parameter = set.byteScale ? kParamGasTableCompact : kParamGasTableWide;
    for (int i = 0; i < persistence::kPressureCoefficients; ++i)
      set.values[static_cast<std::size_t>(i)] = image.Get(parameter, i);
  };
  // Puts set into the table that matches its scale and records that scale as the current one.
  const auto store = [&] {
    const int parameter = set.byteScale ? kParamGasTableCompact : kParamGasTableWide;
    for (int i = 0; i < persistence::kPressureCoefficients; ++i)
      image.Set(parameter, i, set.values[static_cast<std::size_t>(i)]);
    data_.SetCompactGasTable(set.byteScale);
  };
  const auto unitWidth = [&] {
    // Element 1 of the reducer table format gives the unit's width. Any value below 1 is treated
    // as a link failure.
    const int width = Unit().ReadByte(kParamReducerTableFormat, 1);
    if (width < 1) FailLink();
    return width;
  };
  // The whole array moves as one block, under the code that matches the current scale.
  const auto exchange = [&](bool read) {
    const int code = set.byteScale ? kGasTableCompactCode : kGasTableWideCode;
    const int bytes = static_cast<int>(sizeof set.values);
    if (read)
      CheckRead(Unit().Read(code, set.values.data(), bytes));
    else
      CheckWrite(Unit().WriteBlock(code, set.values.data(), bytes));
  };

  if (Has(TxReadKeys)) {
    set.byteScale = true;
    // Each default is scaled by 10/3 and truncated, so 1.5 gives 5 and 1.0 gives 3. Keys named by
    // the entry's key prefix plus the index then override the defaults.
    for (int i = 0; i < persistence::kPressureCoefficients; ++i) {
      set.values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(
          entry.defaults[static_cast<std::size_t>(i)].value * 10.0 * (1.0 / 3.0));
    }
    for (int i = 0; i < persistence::kPressureCoefficients; ++i) {
      const QByteArray key = entry.keys + QByteArray::number(i);
      if (auto value = ReadInteger(entry, key.constData()))
        set.values[static_cast<std::size_t>(i)] = *value;
    }
    // The scale read from the file decides how ToWordScale converts the values before they are
    // stored.
    for (const IniDocument* source : KeySources()) {
      if (auto value = source->ReadBoolean(entry.section, "CoeffPressDiffByte"))
        set.byteScale = *value;
    }
    persistence::ToWordScale(set);
    store();
  }
  if (Has(TxReadEcu)) {
    // load fills set first, and the block read then replaces the values. A unit width of 1 means
    // byte scale.
    load();
    set.byteScale = unitWidth() == 1;
    exchange(true);
    store();
  }
  if (IniDocument* target = KeyTarget()) {
    // The file gets the values and the scale flag exactly as the image holds them.
    load();
    for (int i = 0; i < persistence::kPressureCoefficients; ++i) {
      const QByteArray key = entry.keys + QByteArray::number(i);
      target->WriteInteger(entry.section, key, set.values[static_cast<std::size_t>(i)]);
    }
    target->WriteBoolean(entry.section, "CoeffPressDiffByte", set.byteScale);
  }
  // Without a link there is no width to ask: the write is passed over like any other.
  if (Has(TxWriteEcu) && !PassingUnitOver()) {
    // The values are converted to the unit's width and stored back first, so memory matches what
    // is sent.
    load();
    if (unitWidth() == 1)
      persistence::ToByteScale(set);
    else
      persistence::ToWordScale(set);
    store();
    exchange(false);
  }
}

// ---- software injector type: element 1 in the file, both elements in the unit ----

void ConfigurationTransfer::RunInjectorType(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  if (Has(TxReadKeys)) {
    // A missing key gives type 0 in both elements.
    const std::int32_t type = ReadInteger(entry, entry.keys).value_or(0);
    image.Set(kParamInjectorType, 0, type);
    image.Set(kParamInjectorType, 1, type);
  }
  if (Has(TxReadEcu)) {
    // The buffer starts with the image's values before the unit's block is read into it.
    std::array<std::int32_t, 2> types{image.Get(kParamInjectorType, 0),
                                      image.Get(kParamInjectorType, 1)};
    CheckRead(Unit().Read(kInjectorTypeCode, types.data(), sizeof types));
    image.Set(kParamInjectorType, 0, types[0]);
    image.Set(kParamInjectorType, 1, types[1]);
  }
  if (IniDocument* target = KeyTarget())
    target->WriteInteger(entry.section, entry.keys, image.Get(kParamInjectorType, 1));
  if (Has(TxWriteEcu)) {
    // Element 1 is written to both elements, so elements that differed in the unit become equal.
    const std::int32_t type = image.Get(kParamInjectorType, 1);
    for (int element = 0; element < 2; ++element)
      CheckWrite(Unit().WriteElement(kParamInjectorType, element, type));
  }
}

// ---- [Sez0000]: versions and the programming date, whatever the groups ----

void ConfigurationTransfer::RunVersionBlock(const Entry& entry) {
  datastore::ParameterImage& image = data_.Image();
  if (Has(TxReadKeys)) {
    // The placeholders stand when no source has a key, and the last source that holds a key wins.
    // The programming date is reset because the file carries none.
    QByteArray firmware = kUnknownFirmware;
    QByteArray program = kUnknownProgram;
    QByteArray system = kUnknownSystem;
    for (const IniDocument* source : KeySources()) {
      if (auto value = source->ReadText(entry.section, "Prt0000", kVersionKeyBytes))
        firmware = *value;
      if (auto value = source->ReadText(entry.section, "Prt0001", kVersionKeyBytes))
        program = *value;
      if (auto value = source->ReadText(entry.section, "Prt0002", kSystemKeyBytes)) system = *value;
    }
    data_.SetVersionTexts(firmware, program, system);
    image.Set(kParamLastProgDate, 0, kDefaultProgDate);
  }
  if (Has(TxReadEcu)) {
    std::int32_t date = image.Get(kParamLastProgDate);
    CheckRead(Unit().Read(kParamLastProgDate, &date, sizeof date));
    image.Set(kParamLastProgDate, 0, date);
  }
  if (IniDocument* target = KeyTarget()) {
    const auto& identity = data_.EcuIdentity();
    // The firmware text joins two identity bytes with a dot, so 3 and 12 give "3.12".
    const QByteArray firmware = QByteArray::number(identity[identity::kFirmwareMajorByte]) + '.' +
                                QByteArray::number(identity[identity::kFirmwareMinorByte]);
    QByteArray program = QByteArray(kFileVersion).left(kProgramVersionLength);
    // An empty version constant falls back to the unknown-program text.
    if (program.isEmpty()) program = kUnknownProgram;
    target->WriteText(entry.section, "Prt0000", firmware);
    target->WriteText(entry.section, "Prt0001", program);
    target->WriteText(entry.section, "Prt0002", persistence::CurrentOperatingSystemText().toUtf8());
  }
  if (Has(TxWriteEcu)) {
    // Today's day number goes to the unit, and the image is updated only after CheckWrite.
    const std::int32_t today = DayNumber(QDate::currentDate());
    CheckWrite(Unit().Write(kParamLastProgDate, today));
    image.Set(kParamLastProgDate, 0, today);
  }
}

}  // namespace transfer
