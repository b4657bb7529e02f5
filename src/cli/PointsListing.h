#pragma once

#include <QString>
#include <QStringList>

// ecu-config points: the restore points kept below an installation folder, read as the tool
// keeps them (persistence/RestorePointStore.h), one tab-separated line each.
namespace configcli {

// "serial<TAB>model<TAB>last seen<TAB>points" for every unit, the last seen first.
QStringList UnitLines(const QString& installFolder);
// "date time<TAB>trigger<TAB>title<TAB>file" (an absolute path) for every point of `serial`, oldest
// first. The serial only names a folder through the store's escaping, so it never reaches outside
// RestorePoints/.
QStringList PointLines(const QString& installFolder, const QString& serial);

}  // namespace configcli
