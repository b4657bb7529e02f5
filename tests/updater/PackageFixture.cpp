/*
 * Makes and installs signed test packages inside one temporary folder. Make goes through
 * PackageMaker. MakeRaw signs an arbitrary manifest with the fixture's key and leaves the packaged
 * files to the caller. Apply loads a folder through UpdatePackage::Load, checked against the
 * fixture's public key, then hands the files to PackageInstaller::Install, reporting each
 * installed name.
 */
#include "PackageFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "PackageInstaller.h"
#include "PackageMaker.h"

PackageFixture::PackageFixture() : key_(Ed25519Key::Generate()) {
  // All three folders exist from construction, so tests can snapshot Install() and Outside()
  // before anything is written.
  for (const QString& folder : {Install(), Outside(), Updates()}) QDir().mkpath(folder);
}

QString PackageFixture::Make(const QString& name,
                             const std::vector<UpdatePackage::File>& files) const {
  const QString folder = Updates() + u'/' + name;
  const QString error = PackageMaker::Write(folder, files, Key());
  // An empty result tells the caller the maker refused; the reason itself is dropped.
  return error.isEmpty() ? folder : QString();
}

QString PackageFixture::MakeRaw(const QString& name, const QByteArray& manifest) const {
  const QString folder = Updates() + u'/' + name;
  Put(folder + "/" + UpdatePackage::kManifestName, manifest);
  Put(folder + "/" + UpdatePackage::kSignatureName, Key().Sign(manifest));
  return folder;
}

QString PackageFixture::Apply(const QString& packageFolder, QStringList* installed) const {
  QString error;
  const auto files = UpdatePackage::Load(packageFolder, Key().PublicKey(), &error);
  // A package that fails to load returns the load error, and the installer is never called.
  if (!files) return error;
  return PackageInstaller::Install(*files, Install(), [installed](const QString& name) {
    if (installed != nullptr) *installed << name;
  });
}

void PackageFixture::Put(const QString& path, const QByteArray& bytes) {
  // Missing parent folders are created first, so nested paths such as files/sub/b.txt can be
  // written in one call. A failed open writes nothing and reports nothing.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QByteArray PackageFixture::Get(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
