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
constexpr int kNumberedLimit = 10000;  // names tried before giving up
}  // namespace

QString Create(const char* prefix) {
  // QTemporaryFile creates the file exclusively with mode 0600 under a name nobody else holds.
  QTemporaryFile file(QDir::tempPath() + QLatin1Char('/') + QLatin1String(prefix) +
                      QLatin1String(kUniquePart) + QLatin1String(kSuffix));
  file.setAutoRemove(false);
  if (!file.open()) return {};
  return file.fileName();
}

bool CreateNumbered(QFile& file, const char* prefix, const char* suffix) {
  const QString stem = QDir::tempPath() + QLatin1Char('/') + QLatin1String(prefix);
  for (int n = 0; n < kNumberedLimit; ++n) {
    file.setFileName(stem + QString::number(n) + QLatin1String(suffix));
    // NewOnly creates exclusively: a name that exists, even as a dangling link, is skipped.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      return true;
    if (!file.exists() && !QFileInfo(file.fileName()).isSymLink()) return false;
  }
  return false;
}

bool Remove(const QString& path) {
  // Unlinking depends on the folder's mode only, so a read-only file needs no preparation.
  return QFile::remove(path) || !QFileInfo::exists(path);
}

int RemoveLeftovers() {
  QStringList patterns;
  for (const LeftoverName& name : kLeftovers) {
    patterns << QLatin1String(name.prefix) + QLatin1Char('*') + QLatin1String(name.suffix);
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
