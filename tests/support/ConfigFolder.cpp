/*
 * Redirects the XDG configuration variables to temporary folders for one test's lifetime and
 * restores the previous values on destruction. ConfigFolder points the user folder at an empty
 * directory, and its static helpers read or replace the settings file wherever UserRegistry places
 * it. SystemDefaultsFolder writes given bytes as the system-wide settings file before any code
 * reads them.
 */
#include "support/ConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/UserRegistry.h"

namespace {
constexpr const char* kVariable = "XDG_CONFIG_HOME";
constexpr const char* kSystemVariable = "XDG_CONFIG_DIRS";
constexpr const char* kSettingsFile = "ecuservice/registry.ini";
}  // namespace

// dir_ is declared before previous_, so the temporary folder exists by the time Path() is read in
// the body.
ConfigFolder::ConfigFolder() : previous_(qgetenv(kVariable)) {
  qputenv(kVariable, Path().toUtf8());
}

ConfigFolder::~ConfigFolder() {
  qputenv(kVariable, previous_);
}

void ConfigFolder::WriteSettingsFile(const QByteArray& bytes) {
  const QString path = UserRegistry::FilePath();
  // The settings file sits in a subfolder, which must exist before the file can be opened.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // If the open fails, nothing is written and the caller gets no signal.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QByteArray ConfigFolder::ReadSettingsFile() {
  QFile file(UserRegistry::FilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SystemDefaultsFolder::SystemDefaultsFolder(const QByteArray& bytes)
    : previous_(qgetenv(kSystemVariable)) {
  qputenv(kSystemVariable, dir_.path().toUtf8());
  // Creates the ecuservice subfolder named in kSettingsFile inside the temporary folder.
  QDir().mkpath(QFileInfo(FilePath()).path());
  QFile file(FilePath());
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

SystemDefaultsFolder::~SystemDefaultsFolder() {
  qputenv(kSystemVariable, previous_);
}

QString SystemDefaultsFolder::FilePath() const {
  return dir_.filePath(QLatin1String(kSettingsFile));
}

QByteArray SystemDefaultsFolder::Read() const {
  QFile file(FilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
