/*
 * Helpers for the persistence tests: they write and read whole files inside a temporary folder of
 * one test, read fixtures from the data folder, and report a file's permission bits.
 */
#include "ContainerFiles.h"

#include <sys/stat.h>

#include <QFile>

QString ContainerFiles::Put(const QString& name, const QByteArray& bytes) const {
  QFile file(Path(name));
  // An empty path is returned when the file cannot be opened or the write is short.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  return file.fileName();
}

QByteArray ContainerFiles::Get(const QString& name) const {
  QFile file(Path(name));
  // A missing or unreadable file gives the same empty array as an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ContainerFiles::Exists(const QString& name) const {
  return QFile::exists(Path(name));
}

QByteArray Fixture(const QString& name) {
  QFile file(QStringLiteral(ECU_PERSISTENCE_DATA_DIR "/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int FileMode(const QString& path) {
  struct stat status {};
  // lstat does not follow symbolic links, so a link reports its own mode.
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return -1;
  // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type.
  return static_cast<int>(status.st_mode & 07777);
}
