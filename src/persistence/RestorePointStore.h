#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "link/UnitRecordHooks.h"

// The restore points of every unit the tool has met, one folder per unit below the
// installation folder's RestorePoints/, named by the unit's serial number (characters other
// than letters, digits, '-' and '_' written as %XX, so a serial can never name another folder).
// A unit's folder holds its points (configuration files in the tool's own format, named
// yyyyMMdd-HHmmss-<trigger>.<extension>), points.txt (each point's title), unit.txt (model, when
// the unit was last seen, its first point) and the journal of changes (UnitJournal).
namespace records {

using datastore::RestoreTrigger;

// At most this many points per unit; beyond it the oldest after the unit's first go.
inline constexpr int kMaxPointsPerUnit = 50;

// The word of a trigger in point names and in ecu-config's listing.
QString TriggerWord(RestoreTrigger trigger);
std::optional<RestoreTrigger> TriggerOfWord(const QString& word);
// The text number of the trigger's name in the journal and the window.
int TriggerTextId(RestoreTrigger trigger);

struct RestorePoint {
  QString path;
  QDateTime time;  // local time, to the second
  RestoreTrigger trigger = RestoreTrigger::Connect;
  QString title;  // the configuration's title when the point was made
};

struct RecordedUnit {
  QByteArray serial;
  QString folder;
  int model = 0;
  QDateTime lastSeen;  // invalid when never noted
};

// The configuration text of a configuration file without the keys that name the file itself:
// two files of one configuration give the same text. Empty when the file cannot be read.
QByteArray ComparableText(const QString& path, const QByteArray& passPhrase);

class RestorePointStore {
 public:
  // `root` is the RestorePoints folder itself.
  explicit RestorePointStore(QString root);
  static QString RootBelow(const QString& installFolder);

  const QString& Root() const { return root_; }
  // The folder of `serial` (not created); empty for an empty serial.
  QString UnitFolder(const QByteArray& serial) const;

  // Every unit with a folder, the one seen last first.
  std::vector<RecordedUnit> Units() const;
  // A unit's points, oldest first.
  std::vector<RestorePoint> Points(const QByteArray& serial) const;

  // Creates the unit's folder (owner only) and notes its model and the time it was seen.
  bool NoteSeen(const QByteArray& serial, int model, const QDateTime& when, QString* error);

  // Where a point of `trigger` made `when` is written before Add takes it: a file of the
  // point's own name (a configuration file carries its name) in a private folder below the
  // unit's, created here; empty when it cannot be.
  QString PendingPointPath(const QByteArray& serial, RestoreTrigger trigger, const QDateTime& when,
                           const QString& extension) const;

  enum class AddResult { Added, SameAsLast, Failed };
  // Makes the configuration file `written` (a PendingPointPath) a point of `serial`: dropped
  // when it holds what the unit's last point holds, else renamed into place, noted with its
  // title, and the oldest points after the first removed beyond kMaxPointsPerUnit. `written`
  // never stays behind. `passPhrase` opens configuration files for the comparison.
  AddResult Add(const QByteArray& serial, const QString& written, const QString& title,
                const QByteArray& passPhrase, QString* pointPath, QString* error);

 private:
  QString root_;
};

}  // namespace records
