#include "support/ConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/UserRegistry.h"

namespace {
constexpr const char* kVariable = "XDG_CONFIG_HOME";
}

ConfigFolder::ConfigFolder() : previous_(qgetenv(kVariable)) {
  qputenv(kVariable, Path().toUtf8());
}

ConfigFolder::~ConfigFolder() {
  qputenv(kVariable, previous_);
}

void ConfigFolder::WriteSettingsFile(const QByteArray& bytes) {
  const QString path = UserRegistry::FilePath();
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QByteArray ConfigFolder::ReadSettingsFile() {
  QFile file(UserRegistry::FilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
