/*
 * Builds the installation report's content from the data in memory. A private ReportBuilder reads
 * TStreamDati, its translator and the personalisation's features, and turns each area of the
 * installation into a titled ReportSection made of label and value rows, free lines or a table.
 * RecordsForReport first decides whether the stored journal and last calibration belong to that
 * data. BuildInstallationReport then adds the title, print time and page texts and fills the
 * sections in a fixed order. Values that are blank, not positive or outside their item list are
 * shown as kDash rather than left empty.
 */
#include "records/InstallationReport.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <span>

#include "bindings/Personalisation.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/EcuIdentity.h"
#include "link/InjectorNames.h"
#include "link/Iodata.h"
#include "service/FaultList.h"
#include "vehicle/common/BankLayout.h"
#include "vehicle/pages/ChangeOverRules.h"
#include "vehicle/pages/InstallationFacts.h"
#include "vehicle/pages/LevelSensorRules.h"
#include "vehicle/pages/ReducerTables.h"

namespace records {

namespace {

using datastore::kParamChangeOver;
using datastore::kParamGasTableAxis;
using datastore::kParamLambdaType;
using datastore::kParamReducerTemperature;

// Shown wherever a value is blank, unset or has no item to name it.
constexpr QChar kDash(0x2013);
constexpr int kSpeedStep = 10;
constexpr int kTimeDecimals = 2;
// As the journal writes its times: the same in every language.
constexpr char kTimeFormat[] = "yyyy-MM-dd HH:mm";
// The lambda type list has texts for its first four items; the fifth is named as it is.
constexpr int kLambdaTypeTexts = 4;
// Item positions of the level sensor types that have translated texts; Settings checks them
// against its item list at compile time.
constexpr int kLevelTypeReserveOnly = 2;
constexpr int kLevelTypeNonStandard = 3;
constexpr int kLevelTypeNonStandardInverted = 4;
// Probe kinds, with texts at consecutive ids from kTextFirstProbeKind.
constexpr int kProbeKinds = 3;

// A section with only its title set; the caller adds rows, lines or a table.
ReportSection Titled(const QString& title) {
  ReportSection s;
  s.title = title;
  return s;
}

class ReportBuilder {
 public:
  // Holds references to the data and to its personalisation service, so a builder must not outlive
  // the TStreamDati it reads.
  explicit ReportBuilder(TStreamDati& data)
      : data_(data), personalisation_(data.PersonalisationService()) {}

  QString Text(int id) const { return data_.Translator.GetStringCP(id); }
  // A control's label as a row label: no mnemonic, no colon.
  QString Label(int id) const {
    // For example "&Cylinders: " loses the ampersand, then the trailing space, then the one colon,
    // leaving "Cylinders".
    QString text = Text(id).remove(QLatin1Char('&')).trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
  }
  // Converts text stored in the unit's code page; a result that is blank after trimming becomes
  // kDash.
  QString FromUnit(const QByteArray& bytes) const {
    const QString text = data_.Translator.FromCodePage(bytes).trimmed();
    return text.isEmpty() ? QString(kDash) : text;
  }
  bool Feature(std::initializer_list<int> masks) const {
    return personalisation_.HasFeature(masks);
  }

  ReportSection Vehicle() const;
  ReportSection Unit() const;
  QString FirmwareText() const;
  ReportSection Settings() const;
  ReportSection KMap() const;
  ReportSection Calibration(const std::optional<UnitRecords::Calibration>& last) const;
  ReportSection Faults() const;
  ReportSection Journal(const QStringList& journal) const;

 private:
  // As the set-up's fields show them: no thousands separator.
  static QString Whole(double value) { return QString::number(std::lround(value)); }
  // Follows the default locale, so the decimal separator matches the user's language, unlike
  // Whole.
  QString Number(double value, int decimals) const {
    return QLocale().toString(value, 'f', decimals);
  }
  // An index below zero or past the end, such as 5 in a list of five, shows kDash instead of
  // reading outside the list.
  QString ItemText(int index, std::span<const QString> items) const {
    return index >= 0 && index < static_cast<int>(items.size())
               ? items[static_cast<std::size_t>(index)]
               : QString(kDash);
  }

  TStreamDati& data_;
  const Personalisation& personalisation_;
};

ReportSection ReportBuilder::Vehicle() const {
  const VehicleDetails& vehicle = data_.Vehicle();
  // Zero or a negative number counts as not entered.
  const auto orDash = [](int value) { return value > 0 ? QString::number(value) : QString(kDash); };
  ReportSection s = Titled(Text(kTextReportVehicle));
  s.rows = {
      {Text(kTextReportConfiguration), FromUnit(data_.GetConfigTitle())},
      {Text(kTextReportDescription), FromUnit(data_.GetInfoText(1))},
      {Text(kTextReportEuro), FromUnit(data_.GetInfoText(2))},
      {Text(kTextReportEngine), FromUnit(data_.GetInfoText(3))},
      {Text(kTextReportDisplacement), orDash(vehicle.displacement)},
      {Text(kTextReportValves), orDash(vehicle.valves)},
      {Label(kTextCylinders), orDash(vehicle.cylinders)},
      {Text(kTextReportPower), vehicle.power > 0 ? Number(vehicle.power, 1) : QString(kDash)},
      {Text(kTextReportYear), orDash(vehicle.year)},
      {Text(kTextReportGearbox), FromUnit(data_.GetInfoText(5))},
      {Label(kTextNotes), FromUnit(data_.GetConfigNotes())},
  };
  return s;
}

// The firmware the unit reported at connect; without a unit, the one the loaded file names.
QString ReportBuilder::FirmwareText() const {
  // With a unit connected, its two identity bytes are printed joined by a dot.
  if (!data_.UnitConnected()) return FromUnit(data_.GetFirmwareVersion());
  const auto& identity = data_.EcuIdentity();
  return QStringLiteral("%1.%2")
      .arg(identity[identity::kFirmwareMajorByte])
      .arg(identity[identity::kFirmwareMinorByte]);
}

ReportSection ReportBuilder::Unit() const {
  ReportSection s = Titled(Text(kTextReportUnit));
  s.rows = {
      {Text(kTextReportModel), QString::number(data_.EcuModel())},
      {Label(kTextFirmwareVersion), FirmwareText()},
      {Text(kTextReportSerial), FromUnit(data_.GetEcuSerial())},
  };
  // The connection state follows the rows as a free line.
  s.lines << Text(data_.UnitConnected() ? kTextConnected : kTextNotConnected);
  return s;
}

ReportSection ReportBuilder::Settings() const {
  using namespace vehicle;
  TStreamDati& data = data_;
  ReportSection s = Titled(Text(kTextReportSettings));
  const bool naturalGas = data.GetOption(kOptionNaturalGas) != 0;
  const bool monofuel = data.GetOption(kOptionMonofuel) != 0;
  s.rows.push_back({Label(kTextFuelType), Text(naturalGas ? kTextNaturalGas : kTextLpg)});
  s.rows.push_back(
      {Label(kTextInjectors), datastore::InjectorName(data.GetInjectorType(kConfiguredInjector),
                                                      Feature({kFeatureInjectorNames}))});

  // The reducer row appears only where the set-up shows its selector. The reducer is found from
  // the gas table axis's key element, and no match gives kDash.
  if (ReducerSelectorShown(Feature({kFeatureReducer, kFeature512}), naturalGas)) {
    const bool switched = Feature({kFeatureReducer});
    const std::optional<int> reducer =
        ReducerForAxis(data.Image().Get(kParamGasTableAxis, kReducerKeyElement), switched);
    const std::span<const ReducerTable> tables = ReducerTables(switched);
    s.rows.push_back({Label(kTextReducer),
                      reducer ? QString::fromLatin1(tables[static_cast<std::size_t>(*reducer)].name)
                              : QString(kDash)});
  }

  // Ordered to match the item numbers ChangeOverItem returns; the fourth entry is an untranslated
  // name.
  const std::array<QString, 4> modes = {
      Text(kTextChangeOverAccelerating), Text(kTextChangeOverDecelerating),
      Text(kTextChangeOverStartOnGas), QStringLiteral("Monofuel")};
  s.rows.push_back({Label(kTextChangeOverMode),
                    ItemText(ChangeOverItem(monofuel, data.GetCambioMode()), modes)});
  // The speed and temperature rows appear only for modes that use them, as ChangeOverRowsFor
  // decides from the same inputs.
  const ChangeOverRows changeOver = ChangeOverRowsFor(monofuel, data.GetCambioMode());
  if (changeOver.threshold)
    s.rows.push_back({Label(kTextChangeOverRpm), Whole(data.GetValue(kParamChangeOver)) +
                                                     QLatin1Char(' ') + Text(kTextUnitRpm)});
  if (changeOver.temperature)
    s.rows.push_back(
        {Label(kTextChangeOverTemperature), Whole(data.GetValue(kParamReducerTemperature)) +
                                                QLatin1Char(' ') + Text(kTextUnitCelsius)});

  std::vector<QString> lambdaTypes;
  // The list length depends on the unit model; any item past the fourth carries the fixed name.
  for (int i = 0; i < LambdaTypeItemCount(data.EcuModel()); ++i)
    lambdaTypes.push_back(i < kLambdaTypeTexts ? Text(kTextFirstLambdaType + i)
                                               : QStringLiteral("UEGO"));
  s.rows.push_back({Label(kTextLambdaType),
                    ItemText(static_cast<int>(data.GetValue(kParamLambdaType)), lambdaTypes)});
  s.rows.push_back({Text(kTextReportProbes), QString::number(data.GetProbeCount())});
  std::array<QString, kProbeKinds> kinds;
  for (int i = 0; i < kProbeKinds; ++i)
    kinds[static_cast<std::size_t>(i)] = Text(kTextFirstProbeKind + i);
  // Probe 1 is listed only when ProbeConfigFlag is set; Probe 2 is always listed.
  if (data.ProbeConfigFlag())
    s.rows.push_back({Label(kTextProbe1), ItemText(data.GetProbeType(1), kinds)});
  s.rows.push_back({Label(kTextProbe2), ItemText(data.GetProbeType(2), kinds)});

  const std::array<QString, 5> levelTypes = {
      QStringLiteral("DUZ"), QStringLiteral("0 - 90 ohm"), Text(kTextLevelReserveOnly),
      Text(kTextLevelNonStandard), Text(kTextLevelNonStandardInverted)};
  static_assert(kLevelTypeReserveOnly == 2 && kLevelTypeNonStandard == 3 &&
                kLevelTypeNonStandardInverted == 4);
  s.rows.push_back({Label(kTextLevelSensorType), ItemText(data.GetLevelSensorType(), levelTypes)});
  // The pressure sensor row is left out where the personalisation hides the sensor list; a
  // parameter pair that matches no choice gives kDash.
  if (!Feature({kFeatureNoMapSensorList})) {
    const int item = MapSensorItem(data.GetMapSensorParam(4), data.GetMapSensorParam(5));
    const std::span<const MapSensorChoice> choices = MapSensorChoices();
    s.rows.push_back({Text(kTextReportPressureSensor),
                      item >= 0 ? QString::fromLatin1(choices[static_cast<std::size_t>(item)].name)
                                : QString(kDash)});
  }
  return s;
}

ReportSection ReportBuilder::KMap() const {
  ReportSection s = Titled(Text(kTextReportKMap));
  ReportTable table;
  table.corner = Text(kTextUnitMs) + QStringLiteral(" \\ ") + Text(kTextUnitRpm);
  const int columns = data_.GetKMapColCount();
  // The axes as the set-up's k-map tab shows them: speeds rounded down to tens of rpm, times
  // with two decimals.
  for (int c = 0; c < columns; ++c)
    table.columnHeads << QString::number(data_.GetKMapColAxis(c) / kSpeedStep * kSpeedStep);
  // Rows run up to GetKMapLastRow, exclusive; each row has one cell per column.
  for (int r = 0; r < data_.GetKMapLastRow(); ++r) {
    table.rowHeads << Number(data_.GetKMapRowAxis(r), kTimeDecimals);
    QStringList row;
    for (int c = 0; c < columns; ++c) row << QString::number(data_.GetKMapCell(r, c));
    table.cells.push_back(row);
  }
  // A map with no rows or no columns becomes a single none line, never an empty table.
  if (table.cells.empty() || columns == 0)
    s.lines << Text(kTextReportNone);
  else
    s.table = std::move(table);
  return s;
}

ReportSection ReportBuilder::Calibration(
    const std::optional<UnitRecords::Calibration>& last) const {
  ReportSection s = Titled(Text(kTextReportCalibration));
  // Without a calibration record, the section says only that none was run.
  if (!last) {
    s.rows.push_back({Text(kTextReportResult), Text(kTextReportNotRun)});
    return s;
  }
  const QString when = last->when.toString(QLatin1String(kTimeFormat));
  s.rows.push_back({Text(kTextReportResult),
                    Text(last->outcome.readBack ? kTextReportCompleted : kTextReportNotReadBack) +
                        QStringLiteral(" (") + when + QLatin1Char(')')});
  // The default K is shown only when the outcome was read back from the unit.
  s.rows.push_back({Text(kTextReportDefaultK), last->outcome.readBack
                                                   ? QString::number(last->outcome.defaultK)
                                                   : QString(kDash)});
  return s;
}

ReportSection ReportBuilder::Faults() const {
  ReportSection s = Titled(Text(kTextReportFaults));
  // Faults are read from the unit, so with no live link the section only says it is not connected.
  if (!data_.LinkUp()) {
    s.lines << Text(kTextNotConnected);
    return s;
  }
  QStringList names;
  // One name per named fault, from consecutive text ids, for FaultList to caption its rows.
  for (int n = 0; n < service::kNamedFaults; ++n) names << Text(kTextDiagnosisFirstFault + n);
  TStreamDati& data = data_;
  service::FaultList faults(names, Text(kTextDiagnosisColumnFault), [&data](int fault) {
    return service::ReadInjectorDetail(data, fault);
  });
  faults.Update(service::ReadFaultWords(data), true);
  // Oldest fault number first: the list puts new ones on top.
  for (auto row = faults.Rows().rbegin(); row != faults.Rows().rend(); ++row)
    s.lines << row->caption;
  // An empty fault list still leaves a none line, so the section never shows blank.
  if (s.lines.isEmpty()) s.lines << Text(kTextReportNone);
  return s;
}

ReportSection ReportBuilder::Journal(const QStringList& journal) const {
  ReportSection s = Titled(Text(kTextReportJournal));
  if (journal.isEmpty()) {
    s.lines << Text(kTextReportNone);
    return s;
  }
  ReportTable table;
  // Each tab-separated journal line becomes a table row of its fields; rows may differ in length,
  // and the table has no column heads.
  for (const QString& line : journal) table.cells.push_back(line.split(QLatin1Char('\t')));
  s.table = std::move(table);
  return s;
}

}  // namespace

// The journal and the calibration belong to the unit the records last connected to: they go in
// only while that unit is on the lead and memory holds its configuration.
ReportRecords RecordsForReport(const UnitRecords& records, const TStreamDati& data) {
  // Both checks must pass. For example, memory holding a file for another unit, or a unit with a
  // different serial, gives empty records, so the report shows no journal and a calibration that
  // was not run.
  if (!data.MemoryHoldsConnectedUnit() || data.GetEcuSerial() != records.ConnectedSerial())
    return {};
  return {records.JournalSinceConnect(), records.LastCalibration()};
}

InstallationReportContent BuildInstallationReport(TStreamDati& data, const ReportRecords& records,
                                                  const QDateTime& now) {
  // now gives only the printed-on time; the sections take everything else from data.
  const ReportBuilder b(data);
  InstallationReportContent content;
  content.title = b.Text(kTextReportTitle);
  content.printedOn =
      b.Text(kTextReportPrinted) + QLatin1Char(' ') + now.toString(QLatin1String(kTimeFormat));
  content.pageFormat = b.Text(kTextReportPage);
  content.moreLinesFormat = b.Text(kTextReportMoreLines);
  content.sections = {b.Vehicle(),
                      b.Unit(),
                      b.Settings(),
                      b.KMap(),
                      b.Calibration(records.calibration),
                      b.Faults(),
                      b.Journal(records.journal)};
  return content;
}

}  // namespace records
