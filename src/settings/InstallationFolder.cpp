#include "settings/InstallationFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr const char* kFolderName = "ecuservice";

}  // namespace

namespace InstallationFolder {

QString UserDefault() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QLatin1String(kFolderName));
}

QString Enter(const QString& mainPath, QString* entered) {
  const bool byDefault = mainPath.isEmpty();
  const QString folder = QFileInfo(byDefault ? UserDefault() : mainPath).absoluteFilePath();
  *entered = folder;
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir()) return QStringLiteral("it is not a folder");
  if (!info.exists()) {
    // A folder the user named and that is missing may be a share not mounted: the records are
    // not to land in an empty folder made in its place.
    if (!byDefault) return QStringLiteral("it does not exist");
    // Owner-only: it holds the workshop's customers' vehicles.
    if (!QDir().mkpath(folder)) return QStringLiteral("it cannot be created");
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
      return QStringLiteral("it cannot be made private to its owner");
  }
  if (!QDir::setCurrent(folder)) return QStringLiteral("it cannot be opened");
  return {};
}

}  // namespace InstallationFolder
