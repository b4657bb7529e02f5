#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "Ed25519Key.h"
#include "UpdatePackage.h"

// A signing key and, in one temporary folder, an installation folder, a folder outside it and
// an updates folder, for making packages and installing them.
class PackageFixture {
 public:
  PackageFixture();

  QString Root() const { return dir_.path(); }
  QString Install() const { return dir_.filePath("install"); }
  QString Outside() const { return dir_.filePath("outside"); }
  QString Updates() const { return dir_.filePath("updates"); }
  const Ed25519Key& Key() const { return *key_; }

  // Makes the signed package Updates()/`name` of `files` with the maker; its folder.
  QString Make(const QString& name, const std::vector<UpdatePackage::File>& files) const;
  // Writes `manifest` (hostile names and all) signed by Key() into Updates()/`name`; its folder.
  // The test puts the files.
  QString MakeRaw(const QString& name, const QByteArray& manifest) const;

  // Loads and installs the package folder into Install(); empty or the reason.
  QString Apply(const QString& packageFolder, QStringList* installed = nullptr) const;

  static void Put(const QString& path, const QByteArray& bytes);
  static QByteArray Get(const QString& path);

 private:
  QTemporaryDir dir_;
  std::optional<Ed25519Key> key_;
};
