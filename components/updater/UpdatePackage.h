#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// An update package: a folder holding
//   manifest       the list of files (UpdateManifest)
//   manifest.sig   the 64-byte Ed25519 signature of the manifest's bytes
//   files/<name>   each listed file
// Files under files/ that the manifest does not list are never read.
namespace UpdatePackage {

inline constexpr const char* kManifestName = "manifest";
inline constexpr const char* kSignatureName = "manifest.sig";
inline constexpr const char* kFilesFolder = "files";
// The files of a package are held in memory between their check and their installation.
inline constexpr qint64 kMaxTotalSize = qint64{512} * 1024 * 1024;

struct File {
  QString name;
  bool executable = false;
  QByteArray bytes;
};

// The files of the package folder `folder`, read once and checked: the manifest's signature by
// `publicKey`, then each file's digest. Nothing, with the reason in `error`, when the signature
// or a digest does not match, a name is unsafe, or the folder, the manifest, its signature or a
// file is a symbolic link, missing or too large.
std::optional<std::vector<File>> Load(const QString& folder, const QByteArray& publicKey,
                                      QString* error);

}  // namespace UpdatePackage
