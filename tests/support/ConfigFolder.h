#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty user configuration folder (XDG_CONFIG_HOME) for one test; the previous one
// comes back when it goes.
class ConfigFolder {
 public:
  ConfigFolder();
  ~ConfigFolder();
  ConfigFolder(const ConfigFolder&) = delete;
  ConfigFolder& operator=(const ConfigFolder&) = delete;

  QString Path() const { return dir_.path(); }
  // Replaces the settings file with these bytes, as a hand edit or another program would.
  static void WriteSettingsFile(const QByteArray& bytes);
  static QByteArray ReadSettingsFile();

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};
