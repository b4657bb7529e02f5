/*
 * Lists what a restore-point store below an installation folder holds. Each call opens its own
 * store at the root derived from the folder's absolute path, then reads either the units or one
 * unit's points from it.
 */
#include "cli/PointsListing.h"

#include <QDir>

#include "persistence/RestorePointStore.h"

namespace configcli {

namespace {

constexpr char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

records::RestorePointStore StoreBelow(const QString& installFolder) {
  return records::RestorePointStore(
      records::RestorePointStore::RootBelow(QDir(installFolder).absolutePath()));
}

}  // namespace

QStringList UnitLines(const QString& installFolder) {
  const records::RestorePointStore store = StoreBelow(installFolder);
  QStringList lines;
  for (const records::RecordedUnit& unit : store.Units()) {
    const QString lastSeen =
        unit.lastSeen.isValid() ? unit.lastSeen.toString(QLatin1String(kTimeFormat)) : QString();
    // The point count comes from a separate Points read for each unit.
    lines.append(QStringList{QString::fromLatin1(unit.serial), QString::number(unit.model),
                             lastSeen, QString::number(store.Points(unit.serial).size())}
                     .join(QLatin1Char('\t')));
  }
  return lines;
}

QStringList PointLines(const QString& installFolder, const QString& serial) {
  const records::RestorePointStore store = StoreBelow(installFolder);
  QStringList lines;
  // The serial is handed to the store as Latin-1 bytes.
  for (const records::RestorePoint& point : store.Points(serial.toLatin1())) {
    lines.append(QStringList{point.time.toString(QLatin1String(kTimeFormat)),
                             records::TriggerWord(point.trigger), point.title, point.path}
                     .join(QLatin1Char('\t')));
  }
  return lines;
}

}  // namespace configcli
