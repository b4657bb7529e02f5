#include "platform/ComponentLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& searchFolderOverride() {
  static QString folder;
  return folder;
}
}  // namespace

ComponentLibrary::ComponentLibrary(const QString& designName) : designName_(designName) {}

ComponentLibrary::~ComponentLibrary() {
  Unload();
}

QString ComponentLibrary::FileNameFor(const QString& designName) {
  if (designName.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) {
    const QString base = QFileInfo(designName).completeBaseName();
    return QStringLiteral("lib") + base + QStringLiteral(".so");
  }
  return designName;
}

void ComponentLibrary::SetSearchFolder(const QString& folder) {
  searchFolderOverride() = folder;
}

QString ComponentLibrary::SearchFolder() {
  if (!searchFolderOverride().isEmpty()) return searchFolderOverride();
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                      : QDir::currentPath();
}

bool ComponentLibrary::Load() {
  if (library_.isLoaded()) return true;
  const QString fileName = FileNameFor(designName_);
  const QString beside = QDir(SearchFolder()).filePath(fileName);
  // A path given by the caller, or a file next to the executable, is loaded as such; otherwise
  // the system loader's own search applies.
  if (QFileInfo(fileName).isAbsolute() || QFileInfo::exists(beside)) {
    library_.setFileName(QFileInfo(fileName).isAbsolute() ? fileName : beside);
  } else {
    library_.setFileName(fileName);
  }
  return library_.load();
}

void ComponentLibrary::Unload() {
  if (library_.isLoaded()) library_.unload();
}

QFunctionPointer ComponentLibrary::Resolve(const char* symbol) {
  if (!library_.isLoaded()) return nullptr;
  return library_.resolve(symbol);
}
