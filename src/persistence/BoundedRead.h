#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The whole content of the file at `path`, or nothing when it cannot be opened or read or holds
// more than `maxSize` bytes. Reads at most one chunk past the limit, so that a device, a pipe or
// a growing file is refused as well as a large file.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxSize);
