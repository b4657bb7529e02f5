/*
 * Implements the name and path checks: IsSafeRelativeName judges only the text, while ProblemWith
 * walks the file system one level at a time. Callers are expected to check a name first, because
 * ProblemWith splits on '/' and trusts each level.
 */
#include "InstallPath.h"

#include <QFileInfo>
#include <QStringList>

namespace InstallPath {

bool IsSafeRelativeName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxNameLength) return false;
  for (const QChar c : name) {
    // Refuses characters below space, DEL and backslash.
    if (c.unicode() < u' ' || c.unicode() == 0x7F || c == u'\\') return false;
  }
  for (const QString& level : name.split(u'/')) {
    if (level.isEmpty() || level == u"." || level == u".." || level.size() > kMaxLevelLength) {
      return false;
    }
  }
  return true;
}

QString ProblemWith(const QString& folder, const QString& name, bool mustExist) {
  const QStringList levels = name.split(u'/');
  QString path = folder;
  for (qsizetype i = 0; i < levels.size(); ++i) {
    // Each level is judged before the next is appended, so for "a/b" a link at "a" is reported
    // before anything beneath it is looked at; isSymLink comes before exists so that a dangling
    // link is reported as a link rather than as missing.
    path += u'/' + levels[i];
    const QFileInfo info(path);
    const bool last = i == levels.size() - 1;
    if (info.isSymLink()) return QStringLiteral("%1 is a symbolic link").arg(path);
    if (!info.exists()) {
      return mustExist ? QStringLiteral("%1 does not exist").arg(path) : QString();
    }
    if (!last && !info.isDir()) return QStringLiteral("%1 is not a folder").arg(path);
    if (last && !info.isFile()) return QStringLiteral("%1 is not a plain file").arg(path);
  }
  return {};
}

}  // namespace InstallPath
