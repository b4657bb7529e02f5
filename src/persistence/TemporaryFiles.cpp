#include "persistence/TemporaryFiles.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace TemporaryFiles {

namespace {
constexpr char kUniquePart[] = "XXXXXX";
constexpr char kSuffix[] = ".tmp";
}  // namespace

QString Create(const char* prefix) {
  // QTemporaryFile creates the file exclusively with mode 0600 under a name nobody else holds.
  QTemporaryFile file(QDir::tempPath() + QLatin1Char('/') + QLatin1String(prefix) +
                      QLatin1String(kUniquePart) + QLatin1String(kSuffix));
  file.setAutoRemove(false);
  if (!file.open()) return {};
  return file.fileName();
}

bool Remove(const QString& path) {
  // Unlinking depends on the folder's mode only, so a read-only file needs no preparation.
  return QFile::remove(path) || !QFileInfo::exists(path);
}

int RemoveLeftovers() {
  QStringList patterns;
  for (const char* prefix : kLeftoverPrefixes) {
    patterns << QLatin1String(prefix) + QLatin1Char('*') + QLatin1String(kSuffix);
  }
  const QDir folder(QDir::tempPath());
  const uint me = ::getuid();
  int removed = 0;
  for (const QFileInfo& info :
       folder.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    if (info.ownerId() == me && QFile::remove(info.filePath())) ++removed;
  }
  return removed;
}

}  // namespace TemporaryFiles
