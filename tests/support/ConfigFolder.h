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

// System-wide defaults for one test: XDG_CONFIG_DIRS names a fresh folder whose settings file
// holds these bytes, as a package installs it under /etc/xdg; the previous value comes back.
class SystemDefaultsFolder {
 public:
  explicit SystemDefaultsFolder(const QByteArray& bytes);
  ~SystemDefaultsFolder();
  SystemDefaultsFolder(const SystemDefaultsFolder&) = delete;
  SystemDefaultsFolder& operator=(const SystemDefaultsFolder&) = delete;

  QString FilePath() const;
  QByteArray Read() const;

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};
