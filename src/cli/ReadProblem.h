#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Why a configuration file the tool refused cannot be loaded, in words a technician can act on.
// Asked only after the tool's own reading failed, from what can be seen of the file.
namespace configcli {

struct FileFacts {
  bool exists = false;
  bool isFolder = false;
  bool readable = false;
  std::int64_t size = 0;
  QByteArray start;  // its first bytes (at least the container header's length when it has them)
};

// The facts of the file at `path` (nothing is written).
FileFacts InspectFile(const QString& path);

QString ReadProblem(const FileFacts& facts);

}  // namespace configcli
