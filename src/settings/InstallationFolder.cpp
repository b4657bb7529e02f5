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
  const QString folder =
      QFileInfo(mainPath.isEmpty() ? UserDefault() : mainPath).absoluteFilePath();
  *entered = folder;
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir()) return QStringLiteral("it is not a folder");
  if (!info.exists()) {
    // Created with the owner's rights only: it holds the workshop's customers' vehicles.
    if (!QDir().mkpath(folder)) return QStringLiteral("it cannot be created");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  if (!QDir::setCurrent(folder)) return QStringLiteral("it cannot be opened");
  return {};
}

}  // namespace InstallationFolder
