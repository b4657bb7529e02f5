/*
 * Backs the restore-points window: turns the unit records' store into rows of units and of their
 * saved points, and carries out what the view asks on a chosen unit and point. Reload fills
 * units_; each action takes a unit index into units_ and a point index into the list that Points
 * rebuilds from the store on each call, so indices from the view only match after a Reload.
 * Writing a point goes through WriteFile: connection check, serial check, a new restore point,
 * reading the file into the data store, putting the connected unit's serial back, then writing to
 * the unit.
 */
#include "records/RestorePointsFlow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <utility>

#include "bindings/AnimationIds.h"
#include "bindings/Personalisation.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigFileNames.h"
#include "persistence/ConfigFolders.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/UnitRecords.h"
#include "platform/Dialogs.h"
#include "vehicle/comparison/ComparedConfiguration.h"
#include "windowkit/NotConnectedWarning.h"

namespace records {

namespace {

// Memory's serial number, as the unit on the lead has it; nothing is sent.
void KeepSerial(TStreamDati& data, const QByteArray& serial) {
  // Fills all kSerialNumberLength bytes: a shorter serial is padded with zeros, a longer one is
  // cut at that length.
  for (int j = 0; j < TStreamDati::kSerialNumberLength; ++j)
    data.Image().Set(datastore::kParamSerial, j,
                     j < serial.size() ? static_cast<unsigned char>(serial.at(j)) : 0);
}

constexpr char kDateFormat[] = "dd/MM/yyyy";
constexpr char kTimeFormat[] = "HH:mm:ss";
// 4 MiB, 4,194,304 bytes; a larger source is refused before it is read.
constexpr qint64 kMaxPointBytes = 4 * 1024 * 1024;

}  // namespace

// False if the source cannot be opened, is too large, or any step of writing fails; until commit()
// succeeds the target keeps its old content, as QSaveFile writes to a temporary file first.
bool CopyOwnerOnly(const QString& from, const QString& to) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly) || source.size() > kMaxPointBytes) return false;
  const QByteArray bytes = source.readAll();
  QSaveFile file(to);
  // The temporary file is made owner-only before a byte goes in, so no copy is ever readable
  // by others, whatever the old file allowed.
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(bytes) != bytes.size())
    return false;
  return file.commit();
}

RestorePointsFlow::RestorePointsFlow(const WindowServices& services, UnitRecords& records,
                                     RestorePointsView& view, QString installFolder)
    : services_(services),
      records_(records),
      view_(view),
      installFolder_(std::move(installFolder)) {
  // The rows are built at once so the view can ask for units as soon as the flow exists.
  Reload();
}

QString RestorePointsFlow::Caption() const {
  return Text(kTextRestorePointsCaption);
}

void RestorePointsFlow::Reload() {
  units_.clear();
  for (const RecordedUnit& unit : records_.Store().Units()) {
    UnitRow row;
    row.serial = unit.serial;
    row.serialText = SerialText(unit.serial);
    // A model of 0 is shown as an empty cell; SaveAs then reads it back as 0 through toInt().
    row.model = unit.model != 0 ? QString::number(unit.model) : QString();
    row.lastSeen = unit.lastSeen.isValid()
                       ? unit.lastSeen.toString(QLatin1String(kDateFormat)) + QLatin1Char(' ') +
                             unit.lastSeen.toString(QLatin1String(kTimeFormat))
                       : QString();
    // The count is taken from the store at reload time; writing a point adds one, which is why
    // WriteFile reloads.
    row.points = static_cast<int>(records_.Store().Points(unit.serial).size());
    units_.push_back(std::move(row));
  }
}

int RestorePointsFlow::DefaultUnit() const {
  // An empty serial when no unit is connected, so no row can match it and the first row is chosen.
  const QByteArray connected =
      services_.data.UnitConnected() ? services_.data.GetEcuSerial() : QByteArray();
  for (std::size_t i = 0; i < units_.size(); ++i)
    if (!connected.isEmpty() && units_[i].serial == connected) return static_cast<int>(i);
  // -1 only when there are no units, which Points and the actions treat as no selection.
  return units_.empty() ? -1 : 0;
}

std::vector<PointRow> RestorePointsFlow::Points(int unit) const {
  if (unit < 0 || unit >= static_cast<int>(units_.size())) return {};
  std::vector<RestorePoint> points = records_.Store().Points(units_[unit].serial);
  // The store's order is reversed for display; CompareWithPoint reads the row after a point as the
  // one made before it.
  std::reverse(points.begin(), points.end());
  std::vector<PointRow> rows;
  rows.reserve(points.size());
  for (RestorePoint& point : points) {
    PointRow row;
    row.date = point.time.toString(QLatin1String(kDateFormat));
    row.time = point.time.toString(QLatin1String(kTimeFormat));
    row.trigger = records_.TriggerText(point.trigger);
    row.point = std::move(point);
    rows.push_back(std::move(row));
  }
  return rows;
}

QStringList RestorePointsFlow::Journal() const {
  QStringList lines;
  for (QString line : records_.JournalSinceConnect())
    lines.append(line.replace(QLatin1Char('\t'), QStringLiteral("   ")).trimmed());
  return lines;
}

bool RestorePointsFlow::CanUndoSinceConnect() const {
  // Only says whether a point was recorded at connect; UndoSinceConnect also checks that its file
  // still exists.
  return services_.data.UnitConnected() && !records_.ConnectPoint().isEmpty();
}

std::optional<RestorePoint> RestorePointsFlow::PointAt(int unit, int point,
                                                       QByteArray* serial) const {
  // The rows are rebuilt, so the point index refers to the store as it is now; serial is set only
  // when the point exists.
  std::vector<PointRow> rows = Points(unit);
  if (point < 0 || point >= static_cast<int>(rows.size())) return std::nullopt;
  if (serial != nullptr) *serial = units_[unit].serial;
  return std::move(rows[point].point);
}

void RestorePointsFlow::CompareWithUnit(int unit, int point) {
  const std::optional<RestorePoint> chosen = PointAt(unit, point, nullptr);
  // The point is checked first, so a bad index does nothing without warning about the connection.
  if (!chosen || !RequireConnected()) return;
  view_.CompareWithUnit(chosen->path);
}

void RestorePointsFlow::CompareWithPoint(int unit, int point, int other) {
  const std::vector<PointRow> rows = Points(unit);
  const int count = static_cast<int>(rows.size());
  if (point < 0 || point >= count) return;
  if (other < 0 || other >= count || other == point) {
    // The list is newest first: the point made before is the next row.
    other = point + 1 < count ? point + 1 : point - 1;
  }
  if (other < 0) {
    ShowError(Text(kTextRestoreNoOtherPoint));
    return;
  }
  // The older point first, so the columns read "before" and "after".
  const int older = std::max(point, other);
  const int newer = std::min(point, other);
  view_.CompareFiles(rows[older].point.path, rows[newer].point.path);
}

bool RestorePointsFlow::SaveAs(int unit, int point) {
  QByteArray serial;
  const std::optional<RestorePoint> chosen = PointAt(unit, point, &serial);
  if (!chosen) return false;
  const QString source = chosen->path;
  // Taken from the connected data, then replaced by the option stored in the point's own file if
  // it loads.
  bool methane = services_.data.GetOption(datastore::kOptionNaturalGas) != 0;
  {
    // Scoped so the loaded copy is destroyed before the dialog opens; a file that cannot be loaded
    // ends the save.
    ComparedConfiguration read(services_.personalisation, services_.dialogs, services_.clock,
                               services_.messenger, services_.data);
    if (!read.LoadFile(source)) return false;
    methane = read.Data().GetOption(datastore::kOptionNaturalGas) != 0;
  }
  const QString extension = QFileInfo(source).suffix();
  const int model = units_[unit].model.toInt();
  FileDialogRequest request;
  request.title = Text(kTextRestoreSaveTitle);
  request.folder = ConfigFolderPath(installFolder_, methane);
  // The folder is made so the dialog can open in it even the first time.
  QDir().mkpath(request.folder);
  request.filter =
      ConfigFileFilter(services_.data.Translator,
                       Text(kEcuTypeEntries[EcuTypeEntryOfModel(model)].textId), extension);
  request.defaultSuffix = extension;
  request.fileName = FileNameOfTitle(chosen->title);
  request.overwritePrompt = true;
  const std::optional<QString> target = services_.dialogs.AskSaveFile(request);
  if (!target) return false;
  // The copy is owner-only and at most kMaxPointBytes; a failure names the target so the user sees
  // which file was not written.
  if (!CopyOwnerOnly(source, *target)) {
    ShowError(Text(kTextRestoreFileNotWritten) + QLatin1Char('\n') + *target);
    return false;
  }
  return true;
}

bool RestorePointsFlow::WriteToUnit(int unit, int point) {
  QByteArray serial;
  const std::optional<RestorePoint> chosen = PointAt(unit, point, &serial);
  if (!chosen) return false;
  // The point's recorded serial is passed, so writing to a different unit first asks the user.
  return WriteFile(chosen->path, serial, true);
}

bool RestorePointsFlow::UndoSinceConnect() {
  if (!RequireConnected()) return false;
  const QString point = records_.ConnectPoint();
  if (point.isEmpty() || !QFileInfo::exists(point)) {
    ShowError(Text(kTextRestoreNoConnectPoint));
    return false;
  }
  if (services_.dialogs.ShowMessage(Text(kTextRestoreUndoQuestion), Caption(),
                                    MessageIcon::Question,
                                    MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes)
    return false;
  // Compared with the serial recorded at connect, so a unit swapped since then still brings up the
  // question.
  return WriteFile(point, records_.ConnectedSerial(), true);
}

bool RestorePointsFlow::WriteFile(const QString& path, const QByteArray& pointSerial,
                                  bool askOtherSerial) {
  if (!RequireConnected()) return false;
  TStreamDati& data = services_.data;
  // The unit on the lead now, as it answers: memory's number may be another unit's.
  const QByteArray connected = data.ConnectedUnitSerial().value_or(QByteArray());
  // A connected serial without a number of its own never counts as the same unit, so the user is
  // asked even if both are empty.
  const bool sameUnit = records::UnitRecords::HasOwnSerial(connected) && connected == pointSerial;
  if (askOtherSerial && !sameUnit) {
    const QString question =
        Text(kTextRestoreOtherSerial).arg(SerialText(pointSerial), SerialText(connected));
    if (services_.dialogs.ShowMessage(question, Caption(), MessageIcon::Warning,
                                      MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes)
      return false;
  }
  // A restore point of the unit's current state is taken before anything is read, so the write can
  // be undone; if it fails nothing changes.
  if (!data.TakeRestorePoint(datastore::RestoreTrigger::RestoreWrite)) return false;
  view_.ShowWait(WaitText(kAnimationTransfer, kTextLoadingCaption, kTextLoadingMessage));
  const bool read =
      TransferConfiguration(data, transfer::TxReadFile, path, 0, transfer::GroupAll, true);
  view_.CloseWait();
  if (!read) return false;
  // A point carries its unit's serial number: the unit on the lead keeps its own.
  if (records::UnitRecords::HasOwnSerial(connected)) KeepSerial(data, connected);
  view_.ShowWait(WaitText(kAnimationBusy, kTextWriteUnitCaption, kTextWriteUnitMessage));
  const bool written = TransferConfiguration(data, transfer::TxCheckInjector | transfer::TxWriteEcu,
                                             {}, 0, transfer::GroupAll, true);
  view_.CloseWait();
  // Reloads whatever the write's result, so the list and counts show the restore point taken
  // above.
  Reload();
  return written;
}

bool RestorePointsFlow::RequireConnected() const {
  if (services_.data.UnitConnected()) return true;
  // Every action that needs the unit shows the same warning and stops when it is not connected.
  services_.dialogs.ShowMessage(NotConnectedWarning(services_.Translator()), Caption(),
                                MessageIcon::Warning);
  return false;
}

void RestorePointsFlow::ShowError(const QString& text) const {
  services_.dialogs.ShowMessage(text, Caption(), MessageIcon::Error);
}

QString RestorePointsFlow::Text(int id) const {
  return services_.data.Translator.GetStringCP(id);
}

QString RestorePointsFlow::SerialText(const QByteArray& serial) const {
  // A unit whose number could not be read is shown as such, not as an empty name.
  if (serial.isEmpty()) return QString(QChar(0x2013));
  return services_.data.Translator.FromCodePage(serial);
}

WaitWindowText RestorePointsFlow::WaitText(int animation, int captionId, int messageId) const {
  // The completion text ends with a space so the wait window can append to it.
  return {animation, Text(captionId), Text(messageId), Text(kTextCompleted) + QLatin1Char(' ')};
}

}  // namespace records
