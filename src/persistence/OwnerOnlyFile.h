#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

// Files that hold plain configuration or firmware content: readable and writable by their owner
// only (mode 0600), whether they are created here or already existed.
namespace OwnerOnlyFile {

// Opens `file` for writing from its start, discarding what it held.
bool OpenForWriting(QFile& file);

// Makes `bytes` the whole content of the file at `path`; false when any step fails.
bool Write(const QString& path, QByteArrayView bytes);

}  // namespace OwnerOnlyFile
