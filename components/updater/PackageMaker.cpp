/*
 * Builds update packages: CollectFolder reads a tree into File records under one shared size
 * budget, and Write hashes those files into manifest entries, signs the manifest, then writes the
 * files under kFilesFolder followed by the manifest and signature. The manifest is parsed back
 * before anything reaches the disk, so a package that its own loader would refuse is never made.
 * Written files get fixed permissions, rw-r--r-- or rwxr-xr-x, whatever they had at the source.
 */
#include "PackageMaker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "InstallPath.h"
#include "UpdateManifest.h"
#include "persistence/BoundedRead.h"

namespace PackageMaker {

namespace {

constexpr QFileDevice::Permissions kPlainPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
    QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kExecutablePermissions =
    kPlainPermissions | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

bool WriteFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
         file.setPermissions(permissions) && file.commit();
}

}  // namespace

std::optional<std::vector<UpdatePackage::File>> CollectFolder(const QString& folder,
                                                              QString* error) {
  // An absolute root lets relativeFilePath give names such as "bin/tool".
  const QDir root(QFileInfo(folder).absoluteFilePath());
  if (!QFileInfo(folder).isDir()) {
    *error = QStringLiteral("%1 is not a folder").arg(folder);
    return std::nullopt;
  }
  std::vector<UpdatePackage::File> files;
  qint64 budget = UpdatePackage::kMaxTotalSize;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // Real folders are skipped, since Subdirectories already visits what is inside them; a link to
    // a folder falls through and is refused below.
    if (info.isDir() && !info.isSymLink()) continue;
    const QString name = root.relativeFilePath(info.absoluteFilePath());
    if (info.isSymLink() || !info.isFile()) {
      *error = QStringLiteral("%1 is a symbolic link or not a plain file").arg(info.filePath());
      return std::nullopt;
    }
    if (!InstallPath::IsSafeRelativeName(name)) {
      *error = QStringLiteral("%1 has a name an update cannot carry").arg(info.filePath());
      return std::nullopt;
    }
    // The remaining budget is the limit, so all files together stay within kMaxTotalSize.
    auto bytes = ReadWholeFile(info.filePath(), budget);
    if (!bytes) {
      *error = QStringLiteral("%1 cannot be read, or the files are too large").arg(name);
      return std::nullopt;
    }
    budget -= bytes->size();
    // Only the owner's execute bit decides whether a file is marked executable.
    files.push_back({name, info.permissions().testFlag(QFileDevice::ExeOwner), std::move(*bytes)});
  }
  if (files.empty()) {
    *error = QStringLiteral("%1 holds no files").arg(folder);
    return std::nullopt;
  }
  // Sorting by name gives the same manifest for the same tree however the iterator ordered it.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

QString Write(const QString& packageFolder, const std::vector<UpdatePackage::File>& files,
              const Ed25519Key& key) {
  // A dangling link does not exist to QFileInfo::exists, so it is refused separately.
  if (QFileInfo::exists(packageFolder) || QFileInfo(packageFolder).isSymLink()) {
    return QStringLiteral("%1 exists already").arg(packageFolder);
  }
  std::vector<UpdateManifest::Entry> entries;
  for (const UpdatePackage::File& file : files) {
    entries.push_back({file.name, QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256),
                       file.executable});
  }
  const QByteArray manifest = UpdateManifest::Write(entries);
  QString error;
  // Parsing its own output catches what Parse would refuse, such as a name inside another listed
  // name or too many files, before anything is written.
  if (!UpdateManifest::Parse(manifest, &error)) return error;
  const QByteArray signature = key.Sign(manifest);
  if (signature.isEmpty()) return QStringLiteral("cannot sign the manifest");

  const QString filesFolder = packageFolder + u'/' + QLatin1String(UpdatePackage::kFilesFolder);
  for (const UpdatePackage::File& file : files) {
    const QString path = filesFolder + u'/' + file.name;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !WriteFile(path, file.bytes,
                   file.executable ? kExecutablePermissions : kPlainPermissions)) {
      return QStringLiteral("cannot write %1").arg(path);
    }
  }
  const QString manifestPath = packageFolder + u'/' + QLatin1String(UpdatePackage::kManifestName);
  const QString signaturePath = packageFolder + u'/' + QLatin1String(UpdatePackage::kSignatureName);
  // The manifest and signature are written last, so a package cut short fails its check when
  // loaded.
  if (!WriteFile(manifestPath, manifest, kPlainPermissions) ||
      !WriteFile(signaturePath, signature, kPlainPermissions)) {
    return QStringLiteral("cannot write the manifest of %1").arg(packageFolder);
  }
  return {};
}

}  // namespace PackageMaker
