/*
 * Loads a package folder in a fixed order: the folder itself, then the manifest and signature read
 * under size limits, the signature verified before the manifest is parsed, and each listed file
 * read from kFilesFolder under one shared budget with its SHA-256 compared against the manifest.
 * Any failure gives nothing, with the reason in `error`, so files are handed out only when all of
 * them pass. Files present but not listed are never read.
 */
#include "UpdatePackage.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "Ed25519Key.h"
#include "InstallPath.h"
#include "UpdateManifest.h"
#include "persistence/BoundedRead.h"

namespace UpdatePackage {

namespace {

// The bytes of the plain file `folder`/`name`, or nothing with the reason in `error`.
std::optional<QByteArray> ReadPlainFile(const QString& folder, const QString& name, qint64 maxSize,
                                        QString* error) {
  // mustExist is true: every level must exist, none may be a link, and the last must be a plain
  // file.
  const QString problem = InstallPath::ProblemWith(folder, name, true);
  if (!problem.isEmpty()) {
    *error = problem;
    return std::nullopt;
  }
  auto bytes = ReadWholeFile(folder + u'/' + name, maxSize);
  if (!bytes) *error = QStringLiteral("%1/%2 cannot be read or is too large").arg(folder, name);
  return bytes;
}

}  // namespace

std::optional<std::vector<File>> Load(const QString& folder, const QByteArray& publicKey,
                                      QString* error) {
  if (QFileInfo(folder).isSymLink() || !QFileInfo(folder).isDir()) {
    *error = QStringLiteral("%1 is not a folder").arg(folder);
    return std::nullopt;
  }
  const auto manifest =
      ReadPlainFile(folder, QLatin1String(kManifestName), UpdateManifest::kMaxSize, error);
  if (!manifest) return std::nullopt;
  const auto signature =
      ReadPlainFile(folder, QLatin1String(kSignatureName), Ed25519Key::kSignatureSize, error);
  if (!signature) return std::nullopt;
  // Verifying first means text that the key holder did not sign never reaches the manifest parser.
  if (!Ed25519Key::Verify(publicKey, *manifest, *signature)) {
    *error = QStringLiteral("the manifest's signature does not match the update public key");
    return std::nullopt;
  }
  const auto entries = UpdateManifest::Parse(*manifest, error);
  if (!entries) return std::nullopt;

  const QString filesFolder = folder + u'/' + QLatin1String(kFilesFolder);
  // ProblemWith checks only the levels below filesFolder, so filesFolder itself is checked here.
  if (QFileInfo(filesFolder).isSymLink()) {
    *error = QStringLiteral("%1 is a symbolic link").arg(filesFolder);
    return std::nullopt;
  }
  std::vector<File> files;
  files.reserve(entries->size());
  qint64 budget = kMaxTotalSize;
  for (const UpdateManifest::Entry& entry : *entries) {
    auto bytes = ReadPlainFile(filesFolder, entry.name, budget, error);
    if (!bytes) return std::nullopt;
    if (QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256) != entry.sha256) {
      *error = QStringLiteral("the digest of %1 does not match the manifest").arg(entry.name);
      return std::nullopt;
    }
    // Shrinking the budget caps the sum of all file sizes at kMaxTotalSize.
    budget -= bytes->size();
    files.push_back({entry.name, entry.executable, std::move(*bytes)});
  }
  return files;
}

}  // namespace UpdatePackage
