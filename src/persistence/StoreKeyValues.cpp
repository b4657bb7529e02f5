/*
 * Gives a configuration entry's keys and values as a written file would hold them, without
 * touching disk. StoreKeyValues writes the entry into a scratch IniDocument through WriteEntry,
 * reads the keys back in file order, and drops the keys that only name the file. WriteEntry
 * handles KMap size, notes, vehicle record, pressure coefficients and injector type itself. Any
 * other rule falls to the plain key writer.
 */
#include "persistence/StoreKeyValues.h"

#include "contracts/ParameterNumbers.h"
#include "link/Iodata.h"
#include "persistence/CatalogueFileKeys.h"
#include "persistence/IniText.h"
#include "persistence/PressureScale.h"
#include "persistence/VehicleRecordKeys.h"

namespace persistence {

namespace {

using datastore::kParamGasTableCompact;
using datastore::kParamGasTableWide;
using datastore::kParamInjectorType;
constexpr int kConfiguredInjectorType = 1;  // element 1 is the file's

// Keys of the vehicle record that name the file rather than the configuration.
constexpr const char* kFileOnlyKeys[] = {"NomeConfigurazione", "VersioneFile"};

void WritePressureCoefficients(const CatalogueEntry& entry, const TStreamDati& data,
                               IniDocument& ini) {
  PressureCoefficients set;
  // The store keeps the coefficients either byte-scaled in the compact table or in the wide table.
  // The flag picks which parameter to read.
  set.byteScale = data.CompactGasTable();
  const int parameter = set.byteScale ? kParamGasTableCompact : kParamGasTableWide;
  for (int i = 0; i < kPressureCoefficients; ++i)
    set.values[static_cast<std::size_t>(i)] = data.Image().Get(parameter, i);
  // Converting to the word scale before writing makes a compact store and a wide store give
  // identical keys.
  ToWordScale(set);
  for (int i = 0; i < kPressureCoefficients; ++i) {
    // Each key is the entry's key stem followed by the index, so index 3 is written as entry.keys
    // + "3".
    const QByteArray key = entry.keys + QByteArray::number(i);
    ini.WriteInteger(entry.section, key, set.values[static_cast<std::size_t>(i)]);
  }
}

void WriteEntry(const CatalogueEntry& entry, const TStreamDati& data, IniDocument& ini) {
  switch (entry.rule) {
    case TransferRule::KMapSize:
      ini.WriteInteger(entry.section, "NumeroRighe", data.GetKMapLastRow());
      ini.WriteInteger(entry.section, "NumeroColonne", data.GetKMapColCount());
      return;
    case TransferRule::Notes:
      ini.WriteText(entry.section, entry.keys, data.GetConfigNotes());
      return;
    case TransferRule::VehicleRecord:
      WriteVehicleRecordKeys(data, ini, entry.section, {});
      return;
    case TransferRule::PressureCoefficients:
      WritePressureCoefficients(entry, data, ini);
      return;
    case TransferRule::InjectorType:
      ini.WriteInteger(entry.section, entry.keys,
                       data.Image().Get(kParamInjectorType, kConfiguredInjectorType));
      return;
    default:
      break;
  }
  // An entry with no plain keys writes nothing here, so StoreKeyValues returns an empty list for
  // it.
  if (HasPlainKeys(entry)) {
    WriteKeys(entry, ini, data.Image(), {data.GetKMapLastRow(), data.GetKMapColCount()});
  }
}

bool FileOnly(const IniDocument::KeyEntry& key) {
  for (const char* name : kFileOnlyKeys) {
    if (IniText::SameName(key.key, name)) return true;
  }
  return false;
}

}  // namespace

QList<IniDocument::KeyEntry> StoreKeyValues(const CatalogueEntry& entry, const TStreamDati& data) {
  IniDocument ini;
  WriteEntry(entry, data, ini);
  QList<IniDocument::KeyEntry> keys = ini.Keys();
  // These keys only name the file or its format version. Removing them keeps two files of one
  // configuration comparable.
  keys.removeIf(FileOnly);
  return keys;
}

}  // namespace persistence
