/*
 * Reads a file in 64 KiB chunks and stops once the content passes the limit. The file is refused
 * when its size, a read error or the total read exceeds maxSize.
 */
#include "persistence/BoundedRead.h"

#include <QFile>

namespace {
constexpr qint64 kChunkSize = 64 * 1024;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxSize) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > maxSize) return std::nullopt;
  QByteArray content;
  while (content.size() <= maxSize) {
    const QByteArray chunk = file.read(kChunkSize);
    if (chunk.isEmpty()) break;
    content += chunk;
  }
  if (file.error() != QFileDevice::NoError || content.size() > maxSize) return std::nullopt;
  return content;
}
