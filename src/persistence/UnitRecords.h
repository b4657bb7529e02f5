#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "link/UnitRecordHooks.h"
#include "persistence/RestorePointStore.h"

class Dialogs;
class TStreamDati;

// The workshop records of the units the tool meets, wired into the data store's hooks: a
// restore point before every whole rewrite and at every connect, and a journal line for every
// write. Nothing here ever stops an operation, except that a reset or a reprogramming asks
// before going on without a point.
namespace records {

// A write as the journal names it: what was written and its values as the window shows them.
struct WriteDescription {
  QString what;
  QString oldValue;
  QString newValue;
};
using DescribeWrite = std::function<WriteDescription(const datastore::UnitWrite&)>;

class UnitRecords {
 public:
  // `installFolder` holds RestorePoints/; `caption` titles the boxes. Without `describe` a
  // write is named by its parameter and raw values.
  UnitRecords(TStreamDati& data, Dialogs& dialogs, const QString& installFolder, QString caption,
              DescribeWrite describe = {});
  UnitRecords(const UnitRecords&) = delete;
  UnitRecords& operator=(const UnitRecords&) = delete;
  // Hands the data store its hooks; the records then outlive every use of the store.
  void Install();

  bool BeforeWholeWrite(datastore::RestoreTrigger trigger);
  void OnWrite(const datastore::UnitWrite& write);

  const RestorePointStore& Store() const { return store_; }
  // The journal lines written since the last connect, oldest first.
  const QStringList& JournalSinceConnect() const { return sinceConnect_; }
  // The point that holds the unit as the last connect found it (empty before one).
  const QString& ConnectPoint() const { return connectPoint_; }
  const QByteArray& ConnectedSerial() const { return connectedSerial_; }

  // The last automatic calibration of the connected unit that reached its end, with when it
  // ended; kept across connects to the same unit, forgotten at a connect to another.
  struct Calibration {
    datastore::CalibrationOutcome outcome;
    QDateTime when;
  };
  void OnCalibration(const datastore::CalibrationOutcome& outcome);
  const std::optional<Calibration>& LastCalibration() const { return lastCalibration_; }

  // False for no serial and for the stand-in of a unit never given one: such units share no
  // folder, and no point can be told apart as theirs.
  static bool HasOwnSerial(const QByteArray& serial);

  // Journal line texts, in the current language.
  QString TriggerText(datastore::RestoreTrigger trigger) const;
  QString ResultText(datastore::WriteResult result) const;

 private:
  enum class Outcome { Made, NoSerial, NotPossible, Failed };
  void TellLater(const QString& text);
  QString WholeWriteText(int groups) const;
  Outcome MakePoint(datastore::RestoreTrigger trigger, QString* reason);
  // Once a failure has been told, the next ones are not, until a point is made again.
  void TellOnce(const QString& text);
  bool AskToGoOn(const QString& text);
  void AppendJournal(const QByteArray& serial, const QString& line);
  WriteDescription Describe(const datastore::UnitWrite& write) const;
  QString Text(int id) const;

  TStreamDati& data_;
  Dialogs& dialogs_;
  RestorePointStore store_;
  QString caption_;
  DescribeWrite describe_;
  QStringList sinceConnect_;
  QString connectPoint_;
  QByteArray connectedSerial_;
  std::optional<Calibration> lastCalibration_;
  QByteArray calibratedSerial_;
  bool failureTold_ = false;
  QObject alive_;  // a box told later is dropped when the records go first
};

}  // namespace records
