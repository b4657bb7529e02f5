/*
 * Installs in two passes: every name and path is checked first, so one bad entry stops the install
 * before anything is written, then files are written one at a time with QSaveFile. The
 * installation folder is resolved to its canonical path once, and WriteOne compares each resolved
 * parent folder with it. onInstalled is told of a file only after its commit succeeds.
 */
#include "PackageInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "InstallPath.h"

namespace PackageInstaller {

namespace {

constexpr QFileDevice::Permissions kExecuteBits =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// Execute bits for whoever may read the file, or none.
QFileDevice::Permissions WithExecuteBits(QFileDevice::Permissions permissions, bool executable) {
  // Execute bits are cleared, then copied from the matching read bits, so rw-r----- made
  // executable becomes rwxr-x---.
  permissions &= ~kExecuteBits;
  if (!executable) return permissions;
  if (permissions & QFileDevice::ReadOwner) permissions |= QFileDevice::ExeOwner;
  if (permissions & QFileDevice::ReadUser) permissions |= QFileDevice::ExeUser;
  if (permissions & QFileDevice::ReadGroup) permissions |= QFileDevice::ExeGroup;
  if (permissions & QFileDevice::ReadOther) permissions |= QFileDevice::ExeOther;
  return permissions;
}

bool IsInside(const QString& path, const QString& folder) {
  // Appending '/' keeps "/opt/app2" from counting as inside "/opt/app".
  return path == folder || path.startsWith(folder + u'/');
}

QString WriteOne(const UpdatePackage::File& file, const QString& folder) {
  const QString target = folder + u'/' + file.name;
  const QString parent = QFileInfo(target).absolutePath();
  // mkpath makes any missing folders a new nested name needs.
  if (!QDir().mkpath(parent)) return QStringLiteral("cannot make the folder %1").arg(parent);
  // The folders were checked for links before; this catches one that appeared since.
  if (!IsInside(QFileInfo(parent).canonicalFilePath(), folder)) {
    return QStringLiteral("%1 leads outside the installation folder").arg(file.name);
  }
  QSaveFile out(target);
  // commit renames the temporary file over the target only after every earlier step succeeded;
  // otherwise QSaveFile discards it and the target is untouched.
  if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
      !out.setPermissions(WithExecuteBits(out.permissions(), file.executable)) || !out.commit()) {
    return QStringLiteral("cannot write %1: %2").arg(target, out.errorString());
  }
  return {};
}

}  // namespace

QString Install(const std::vector<UpdatePackage::File>& files, const QString& installFolder,
                const InstalledHandler& onInstalled) {
  // canonicalFilePath is empty for a missing path and resolves links, so the later prefix
  // comparisons are made between canonical paths.
  const QString folder = QFileInfo(installFolder).canonicalFilePath();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    return QStringLiteral("the installation folder %1 does not exist").arg(installFolder);
  }
  for (const UpdatePackage::File& file : files) {
    if (!InstallPath::IsSafeRelativeName(file.name)) {
      return QStringLiteral("a name is absolute or leaves the installation folder");
    }
    // mustExist is false so that new files may be added.
    const QString problem = InstallPath::ProblemWith(folder, file.name, false);
    if (!problem.isEmpty()) return problem;
  }
  for (const UpdatePackage::File& file : files) {
    const QString problem = WriteOne(file, folder);
    if (!problem.isEmpty()) return problem;
    onInstalled(file.name);
  }
  return {};
}

}  // namespace PackageInstaller
