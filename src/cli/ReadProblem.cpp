/*
 * Explains a failed read from facts gathered without parsing. InspectFile collects existence,
 * kind, size and the first bytes, and ReadProblem turns them into one reason, testing the most
 * basic causes first.
 */
#include "cli/ReadProblem.h"

#include <QFile>
#include <QFileInfo>

#include "persistence/ConfigContainer.h"
#include "persistence/MltpContainer.h"

namespace configcli {

FileFacts InspectFile(const QString& path) {
  const QFileInfo info(path);
  FileFacts facts;
  facts.exists = info.exists();
  facts.isFolder = info.isDir();
  facts.size = info.size();
  QFile file(path);
  if (!facts.isFolder && file.open(QIODevice::ReadOnly)) {
    facts.readable = true;
    // Only as many bytes as the container token's size are read, which is enough for the token
    // test in ReadProblem.
    facts.start = file.read(sizeof MltpContainer::kContainerToken);
  }
  return facts;
}

QString ReadProblem(const FileFacts& facts) {
  if (!facts.exists) return QStringLiteral("no such file");
  if (facts.isFolder) return QStringLiteral("is a folder, not a file");
  if (!facts.readable) return QStringLiteral("cannot be read (permission denied)");
  if (facts.size > ConfigContainer::kMaxFileSize) {
    return QStringLiteral("too large for a configuration file");
  }
  // A file that passes the size check and starts with the token is a container the tool recognised
  // but could not open.
  if (facts.start.startsWith(MltpContainer::kContainerToken)) {
    return QStringLiteral("damaged, cut short or made with another pass phrase");
  }
  return QStringLiteral("not a configuration file");
}

}  // namespace configcli
