#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away installation: copies of the tool's components (and, when asked, its programs)
// in a temporary folder, laid out as an installation would be. The loader tests' sound fake
// communication library stands in for the real one.
class InstallFolder {
 public:
  enum Part { kResources = 1, kConfigBase = 2, kCommunication = 4, kLanguages = 8, kPrograms = 16 };
  static constexpr int kAll = kResources | kConfigBase | kCommunication | kLanguages | kPrograms;

  explicit InstallFolder(int parts = kAll);
  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  bool Ok() const { return ok_; }
  void Remove(const QString& name);
  void Write(const QString& name, const QByteArray& bytes);
  // Puts `library` in place of the communication library (the real one by default, instead of
  // the loader tests' stand-in); false when it cannot be copied.
  bool UseCommunicationLibrary(const QString& library = QStringLiteral(ECU_BIN_DIR
                                                                       "/libRAD2005.so"));

 private:
  bool Copy(const QString& from, const QString& to);

  QTemporaryDir dir_;
  bool ok_ = true;
};

// The tool's settings key, as the personalisation names it.
inline const QString kToolSettingsKey = QStringLiteral("\\Software\\GasEcuService");

// Writes the three values an installer writes, the way it writes them.
void InstallSettings(const QString& mainPath);
// Forgets every setting of the current user.
void ClearSettings();
