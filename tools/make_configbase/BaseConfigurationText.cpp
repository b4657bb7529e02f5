/*
 * Builds the full INI text of one base configuration. Build first fills a parameter image with
 * every catalogue default, using the standard sensor's curves and the default time base, then lets
 * ApplyVariant change it. It writes into an IniDocument that already names every section in
 * written order. Entries with plain keys are written from the image. The six entries listed in
 * kSpecialKeys are written by their own functions through a WriteContext, and any other entry that
 * has a section stops the build with std::logic_error.
 */
#include "BaseConfigurationText.h"

#include <stdexcept>

#include "VariantImage.h"
#include "link/ParameterImage.h"
#include "link/TemperatureCurves.h"
#include "link/ValueConversion.h"
#include "persistence/CatalogueKeys.h"
#include "persistence/IniDocument.h"
#include "persistence/KeyCatalogue.h"

namespace configbase {

namespace {

// The standard sensor: what the tool selects for both temperature curves before the unit's
// own table is known.
constexpr int kStandardSensorType = 0;

// These values are written verbatim, whatever the variant.
constexpr char kNote[] = "CONFIGURAZIONE DI BASE";
constexpr char kEmissionClass[] = "EURO 4";
constexpr char kGearbox[] = "MANUALE";
constexpr int kVehicleYear = 2005;
constexpr int kFileVersion = 1;
// No control unit and no system are known when the library is built: the texts the tool
// itself uses when it knows neither.
constexpr char kUnknownFirmware[] = "xxx.xx";
constexpr char kUnknownSystem[] = "Linux xxxx";

// Holds references to Build's locals and the object's programVersion_, so it must not outlive one
// Build call.
struct WriteContext {
  const persistence::CatalogueEntry& entry;
  const BaseVariant& variant;
  persistence::KMapSize kmap;
  const std::string& programVersion;
};

QByteArrayView Section(const WriteContext& c) {
  return c.entry.section;
}

void WriteKMapSize(const WriteContext& c, IniDocument& ini) {
  // The key receives the last row index, not a row count: the image's k-map has lastRow + 1 rows.
  ini.WriteInteger(Section(c), "NumeroRighe", c.kmap.lastRow);
  ini.WriteInteger(Section(c), "NumeroColonne", c.kmap.columns);
}

void WriteNote(const WriteContext& c, IniDocument& ini) {
  ini.WriteText(Section(c), "NoteConfig", kNote);
}

void WriteVehicleRecord(const WriteContext& c, IniDocument& ini) {
  const ModelTraits& model = c.variant.model;
  // For example, 4 cylinders and 1600 cc give "4 CILINDRI 1600 CC".
  const std::string engine =
      std::to_string(model.cylinders) + " CILINDRI " + std::to_string(model.displacementCc) + " CC";
  const std::string unit = "MODELLO " + std::to_string(model.model);
  const QByteArrayView section = Section(c);
  ini.WriteBoolean(section, "Ufficiale", true);
  ini.WriteText(section, "DescrizAuto", Description(c.variant));
  ini.WriteText(section, "Euro", kEmissionClass);
  ini.WriteInteger(section, "CentCubici", model.displacementCc);
  ini.WriteInteger(section, "Valvole", model.valves);
  ini.WriteInteger(section, "N cilindri", model.cylinders);
  ini.WriteInteger(section, "Potenza", model.powerHundredthKw);
  ini.WriteText(section, "Motore", engine);
  ini.WriteText(section, "Centralina", unit);
  ini.WriteText(section, "Cambio", kGearbox);
  ini.WriteInteger(section, "AnnoVettura", kVehicleYear);
  ini.WriteInteger(section, "VersioneFile", kFileVersion);
}

// The catalogue's byte-scale defaults, flagged as such.
void WritePressureCoefficients(const WriteContext& c, IniDocument& ini) {
  // keys and entry.defaults are indexed in parallel. Each key carries its own section, which can
  // differ from the entry's section.
  const QList<persistence::FileKey> keys = persistence::EntryKeys(c.entry);
  const datastore::TempCurve none;
  // Defaults are resolved against empty curves here rather than the standard curves that Build
  // uses.
  const persistence::DefaultContext raw{datastore::kDefaultTimeBase, none, none};
  for (qsizetype i = 0; i < keys.size(); ++i) {
    ini.WriteInteger(
        keys[i].section.toLatin1(), keys[i].key.toLatin1(),
        persistence::ResolveDefault(c.entry.defaults[static_cast<std::size_t>(i)], raw));
  }
  ini.WriteBoolean(Section(c), "CoeffPressDiffByte", true);
}

void WriteInjectorType(const WriteContext& c, IniDocument& ini) {
  ini.WriteInteger(Section(c), "TipoIniettoreSoftware", c.variant.injector.code);
}

void WriteVersions(const WriteContext& c, IniDocument& ini) {
  ini.WriteText(Section(c), "Prt0000", kUnknownFirmware);
  ini.WriteText(Section(c), "Prt0001", c.programVersion);
  ini.WriteText(Section(c), "Prt0002", kUnknownSystem);
}

// Entries whose keys follow their own rule, by catalogue number.
struct SpecialKeys {
  int entry;
  void (*write)(const WriteContext&, IniDocument&);
};
// Searched linearly, and the first match wins, so each catalogue number must appear at most once.
constexpr SpecialKeys kSpecialKeys[] = {
    {6, WriteKMapSize},       {12, WriteNote},
    {41, WriteVehicleRecord}, {77, WritePressureCoefficients},
    {95, WriteInjectorType},  {111, WriteVersions},
};

const SpecialKeys* SpecialKeysOf(int entry) {
  for (const SpecialKeys& special : kSpecialKeys) {
    if (special.entry == entry) return &special;
  }
  return nullptr;
}

// Every section named once, in written order, so that keys land in their own section whatever
// entry writes first.
IniDocument SectionSkeleton() {
  // Line ends are CR LF, as in the written files.
  QByteArray text;
  for (const char* name : persistence::WrittenSectionOrder())
    text += QByteArray("[") + name + "]\r\n";
  return IniDocument::Parse(text);
}

}  // namespace

BaseConfigurationText::BaseConfigurationText(persistence::KMapSize kmap, std::string programVersion)
    : kmap_(kmap), programVersion_(std::move(programVersion)) {}

QByteArray BaseConfigurationText::Build(const BaseVariant& variant) const {
  // If the standard sensor has no curve, an empty curve is used instead of failing.
  const datastore::TempCurve standard =
      datastore::ResistanceCurve(kStandardSensorType).value_or(datastore::TempCurve{});
  const persistence::DefaultContext context{datastore::kDefaultTimeBase, standard, standard};

  datastore::ParameterImage image;
  // All defaults are written first so that ApplyVariant can overwrite them. Reversing the order
  // would erase the variant.
  for (const persistence::CatalogueEntry& entry : persistence::KeyCatalogue())
    persistence::ApplyDefaults(entry, image, context, kmap_);
  ApplyVariant(variant, image, context, kmap_);

  IniDocument ini = SectionSkeleton();
  for (const persistence::CatalogueEntry& entry : persistence::KeyCatalogue()) {
    // Plain keys take precedence over a special writer. Entries with neither and with a null
    // section write nothing.
    if (persistence::HasPlainKeys(entry)) {
      persistence::WriteKeys(entry, ini, image, kmap_);
    } else if (const SpecialKeys* special = SpecialKeysOf(entry.number)) {
      special->write({entry, variant, kmap_, programVersion_}, ini);
    } else if (entry.section != nullptr) {
      throw std::logic_error("no writer for the keys of catalogue entry " +
                             std::to_string(entry.number));
    }
  }
  return ini.ToBytes();
}

}  // namespace configbase
