/*
 * Builds a temporary installation from the build directory by copying components chosen by Part
 * bits. Ok() reports whether every copy worked. InstallSettings and ClearSettings write or remove
 * the current user's settings file.
 */
#include "support/InstallFolder.h"

#include <QFile>

#include "settings/UserRegistry.h"

InstallFolder::InstallFolder(int parts) {
  const QString bin = QStringLiteral(ECU_BIN_DIR);
  if (parts & kResources) {
    // ok_ is only ever cleared, so one failed copy leaves Ok() false while the other copies still
    // go ahead.
    ok_ &= Copy(bin + "/libResources.so", "libResources.so");
    ok_ &= Copy(bin + "/Resources.conf", "Resources.conf");
  }
  if (parts & kConfigBase) ok_ &= Copy(bin + "/libConfigBase.so", "libConfigBase.so");
  // The fake library is copied under the real library's file name, so it is loaded in that
  // library's place.
  if (parts & kCommunication) ok_ &= Copy(bin + "/testlibs/libFakeCommGood.so", "libRAD2005.so");
  if (parts & kLanguages) ok_ &= Copy(bin + "/libLanguages.so", "libLanguages.so");
  if (parts & kPrograms) {
    for (const char* program : {"ecuservice", "ecu-install-settings"}) {
      ok_ &= Copy(bin + "/" + program, program);
      // Adds owner-execute permission so the copied programs can be run.
      QFile::setPermissions(FilePath(program),
                            QFile::permissions(FilePath(program)) | QFileDevice::ExeOwner);
    }
  }
}

bool InstallFolder::Copy(const QString& from, const QString& to) {
  return QFile::copy(from, FilePath(to));
}

void InstallFolder::Remove(const QString& name) {
  QFile::remove(FilePath(name));
}

bool InstallFolder::UseCommunicationLibrary(const QString& library) {
  Remove(QStringLiteral("libRAD2005.so"));
  return QFile::copy(library, FilePath(QStringLiteral("libRAD2005.so")));
}

void InstallFolder::Write(const QString& name, const QByteArray& bytes) {
  QFile file(FilePath(name));
  // An open failure is ignored, and the write then does nothing.
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
}

void InstallSettings(const QString& mainPath) {
  UserRegistry registry;
  // true creates the key when it is missing.
  registry.OpenKey(kToolSettingsKey, true);
  registry.WriteString(QStringLiteral("MainPath"), mainPath);
  registry.WriteInteger(QStringLiteral("ComPort"), 0);
  registry.WriteInteger(QStringLiteral("Language"), 1);
  registry.CloseKey();
}

void ClearSettings() {
  QFile::remove(UserRegistry::FilePath());
}
