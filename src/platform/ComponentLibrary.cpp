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
  if (!QCoreApplication::instance()) return QDir::currentPath();
  // An installed program finds its components in their own folder, reached from the
  // executable's so that the installation may be moved; the build keeps them beside it.
  const QDir bin(QCoreApplication::applicationDirPath());
  const QString installed = bin.filePath(QStringLiteral(ECU_COMPONENT_DIR_FROM_BIN));
  if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  return bin.path();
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
