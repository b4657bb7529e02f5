#include "persistence/OwnerOnlyFile.h"

namespace OwnerOnlyFile {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

bool OpenForWriting(QFile& file) {
  // The mode is given at creation, so the content is never readable by others, not even briefly;
  // an existing file is narrowed to it as well.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)) return false;
  return file.setPermissions(kOwnerOnly);
}

bool Write(const QString& path, QByteArrayView bytes) {
  QFile file(path);
  if (!OpenForWriting(file)) return false;
  if (file.write(bytes.data(), bytes.size()) != bytes.size()) return false;
  return file.flush();
}

}  // namespace OwnerOnlyFile
