/*
 * Keeps restore points and a journal for each unit through the three data-store hooks that Install
 * registers. The restore-point hook runs BeforeWholeWrite, which resets the per-connect state at a
 * connect and makes a point through RestorePointStore. The journal hook runs OnWrite, which builds
 * a tab-separated line and appends it in the unit's folder. The calibration hook remembers the
 * last outcome with the serial it belongs to. Failures raise a warning box only once until a point
 * is made again, while reset and reprogramming ask Yes or No instead.
 */
#include "persistence/UnitRecords.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <utility>

#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/UnitJournal.h"
#include "platform/Dialogs.h"

namespace records {

namespace {

using datastore::RestoreTrigger;
using datastore::WriteResult;

constexpr char kJournalTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

// Operations after which the unit's configuration may not come back by itself: going on
// without a point is the technician's choice.
bool AsksWithoutPoint(RestoreTrigger trigger) {
  return trigger == RestoreTrigger::Reset || trigger == RestoreTrigger::Reprogramming;
}

}  // namespace

UnitRecords::UnitRecords(TStreamDati& data, Dialogs& dialogs, const QString& installFolder,
                         QString caption, DescribeWrite describe)
    : data_(data),
      dialogs_(dialogs),
      store_(RestorePointStore::RootBelow(installFolder)),
      caption_(std::move(caption)),
      describe_(std::move(describe)) {}

void UnitRecords::Install() {
  data_.SetUnitRecordHooks(
      {.restorePoint = [this](RestoreTrigger trigger) { return BeforeWholeWrite(trigger); },
       .journal = [this](const datastore::UnitWrite& write) { OnWrite(write); },
       .calibrated =
           [this](const datastore::CalibrationOutcome& outcome) { OnCalibration(outcome); }});
}

void UnitRecords::OnCalibration(const datastore::CalibrationOutcome& outcome) {
  lastCalibration_ = Calibration{outcome, QDateTime::currentDateTime()};
  calibratedSerial_ = data_.GetEcuSerial();
}

bool UnitRecords::BeforeWholeWrite(RestoreTrigger trigger) {
  // Returning true lets the write go on, which is what every path here does unless a reset or
  // reprogramming is refused.
  if (!data_.UnitConnected()) return true;  // nothing in a unit to keep
  if (trigger == RestoreTrigger::Connect) {
    sinceConnect_.clear();
    connectPoint_.clear();
    connectedSerial_ = data_.GetEcuSerial();
    // A calibration made on another unit is dropped, so LastCalibration only describes the unit
    // now connected.
    if (connectedSerial_ != calibratedSerial_) lastCalibration_.reset();
  }
  QString reason;
  const Outcome outcome = MakePoint(trigger, &reason);
  if (outcome == Outcome::Made) {
    // A made point re-arms TellOnce and TellLater, so the next failure is shown again.
    failureTold_ = false;
    return true;
  }
  const QString text = outcome == Outcome::NoSerial ? Text(kTextUnitWithoutSerial)
                       : outcome == Outcome::NotPossible
                           ? Text(kTextRestorePointNotPossible)
                           : Text(kTextRestorePointNotWritten) + QLatin1Char('\n') + reason;
  // Only here can the answer stop the operation; every other trigger goes on after at most one
  // box.
  if (AsksWithoutPoint(trigger)) return AskToGoOn(text);
  TellOnce(text);
  return true;
}

UnitRecords::Outcome UnitRecords::MakePoint(RestoreTrigger trigger, QString* reason) {
  const QByteArray serial = data_.GetEcuSerial();
  if (!HasOwnSerial(serial)) return Outcome::NoSerial;
  if (!data_.MemoryHoldsConnectedUnit()) return Outcome::NotPossible;
  const QDateTime now = QDateTime::currentDateTime().toLocalTime();
  const int model = data_.EcuModel();
  // The unit is recorded before its point is made; AppendJournal calls the same method when the
  // unit's folder is missing.
  if (!store_.NoteSeen(serial, model, now, reason)) return Outcome::Failed;
  const QString extension = data_.PersonalisationService().GetConfExt(model);
  const QString pending = store_.PendingPointPath(serial, trigger, now, extension);
  // The snapshot goes to a pending path first, and a failed or partial snapshot file is removed.
  // The reason then names the unit's folder.
  if (pending.isEmpty() || !SnapshotConfiguration(data_, pending)) {
    QFile::remove(pending);
    *reason = store_.UnitFolder(serial);
    return Outcome::Failed;
  }
  QString point;
  const auto added = store_.Add(serial, pending, QString::fromLatin1(data_.GetConfigTitle()),
                                data_.PassPhrase(), &point, reason);
  if (added == RestorePointStore::AddResult::Failed) return Outcome::Failed;
  // Only the point made at a connect is remembered, as the unit's state when it was found.
  if (trigger == RestoreTrigger::Connect) connectPoint_ = point;
  return Outcome::Made;
}

void UnitRecords::TellOnce(const QString& text) {
  if (failureTold_) return;
  failureTold_ = true;
  dialogs_.ShowMessage(text, caption_, MessageIcon::Warning);
}

bool UnitRecords::AskToGoOn(const QString& text) {
  return dialogs_.ShowMessage(text + QLatin1Char('\n') + Text(kTextGoOnWithoutRestorePoint),
                              caption_, MessageIcon::Warning,
                              MessageButtons::YesNo) == MessageAnswer::Yes;
}

void UnitRecords::OnWrite(const datastore::UnitWrite& write) {
  const QByteArray serial = data_.GetEcuSerial();
  const QString time = QDateTime::currentDateTime().toString(QLatin1String(kJournalTimeFormat));
  QString line;
  // A whole write has no old or new value, so its value column is left empty. This keeps four
  // columns: time, what, old → new, result.
  if (write.whole) {
    line = time + QLatin1Char('\t') + WholeWriteText(write.groups) + QLatin1Char('\t') +
           QLatin1Char('\t') + ResultText(write.result);
  } else {
    const WriteDescription d = Describe(write);
    line = time + QLatin1Char('\t') + d.what + QLatin1Char('\t') + d.oldValue +
           QStringLiteral(" → ") + d.newValue + QLatin1Char('\t') + ResultText(write.result);
  }
  AppendJournal(serial, line);
}

void UnitRecords::AppendJournal(const QByteArray& serial, const QString& line) {
  // Lines for the connected serial are kept in memory even when no folder can take them.
  if (serial == connectedSerial_) sinceConnect_.append(line);
  if (!HasOwnSerial(serial)) return;  // a line no unit's folder can take
  const QString folder = store_.UnitFolder(serial);
  QString error;
  // The folder can be missing, for example when a write comes before any point was made for this
  // serial.
  if (!QDir(folder).exists() &&
      !store_.NoteSeen(serial, data_.EcuModel(), QDateTime::currentDateTime(), &error)) {
    TellLater(Text(kTextRestorePointNotWritten) + QLatin1Char('\n') + error);
    return;
  }
  if (!UnitJournal(folder).Append(line))
    TellLater(Text(kTextRestorePointNotWritten) + QLatin1Char('\n') + UnitJournal(folder).Path());
}

// A journal line is written in the middle of a write to the unit: its failure is told once that
// write is over, not from inside it.
void UnitRecords::TellLater(const QString& text) {
  if (failureTold_) return;
  failureTold_ = true;
  // With alive_ as context, the box opens once control is back in the event loop, and it is
  // dropped if these records are destroyed first.
  QTimer::singleShot(0, &alive_,
                     [this, text] { dialogs_.ShowMessage(text, caption_, MessageIcon::Warning); });
}

bool UnitRecords::HasOwnSerial(const QByteArray& serial) {
  return !serial.isEmpty() && serial != TStreamDati::kSerialNotInEcu;
}

QString UnitRecords::WholeWriteText(int groups) const {
  // Every GroupAll bit must be set for the whole configuration. Otherwise the fuel bit decides,
  // and anything else is named as the k-map group.
  if ((groups & transfer::GroupAll) == transfer::GroupAll) return Text(kTextWholeConfiguration);
  if ((groups & transfer::GroupFuel) != 0) return Text(kTextFuelGroup);
  return Text(kTextKMapGroup);
}

WriteDescription UnitRecords::Describe(const datastore::UnitWrite& write) const {
  if (describe_) return describe_(write);
  // The fallback name is the parameter number: 12 gives "P12", a cell gives "P12[3,4]", and a
  // nonzero column gives "P12[5]". Text writes show their old and new texts.
  QString what = QStringLiteral("P%1").arg(write.parameter);
  if (write.text)
    return {what, QString::fromLatin1(write.oldText), QString::fromLatin1(write.newText)};
  if (write.cell) {
    what += QStringLiteral("[%1,%2]").arg(write.row).arg(write.column);
  } else if (write.column != 0) {
    what += QStringLiteral("[%1]").arg(write.column);
  }
  return {what, QString::number(write.oldRaw), QString::number(write.newRaw)};
}

QString UnitRecords::TriggerText(RestoreTrigger trigger) const {
  const int id = TriggerTextId(trigger);
  // A trigger with no text id gives an empty string.
  return id != 0 ? Text(id) : QString();
}

QString UnitRecords::ResultText(WriteResult result) const {
  switch (result) {
    case WriteResult::Accepted:
      return Text(kTextWriteAccepted);
    case WriteResult::Refused:
      return Text(kTextWriteRefused);
    case WriteResult::NotConfirmed:
      return Text(kTextWriteNotConfirmed);
  }
  // Reached only for a value outside the three cases, which gives an empty text.
  return {};
}

QString UnitRecords::Text(int id) const {
  return data_.Translator.GetStringCP(id);
}

}  // namespace records
