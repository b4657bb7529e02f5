#pragma once

#include <QLibrary>
#include <QString>

// An outside component loaded at run time by its design name ("Resources.dll"). The name maps
// to the shared library "libResources.so", looked up in the components' folder first and then
// where the system's loader looks.
class ComponentLibrary {
 public:
  explicit ComponentLibrary(const QString& designName);
  ~ComponentLibrary();
  ComponentLibrary(const ComponentLibrary&) = delete;
  ComponentLibrary& operator=(const ComponentLibrary&) = delete;

  // "Name.dll" -> "libName.so"; a name without ".dll" is taken as a file name or path as is.
  static QString FileNameFor(const QString& designName);
  // Folder searched first: the installed components' folder when the executable has one at
  // ECU_COMPONENT_DIR_FROM_BIN, otherwise the executable's own (tests point it elsewhere).
  static void SetSearchFolder(const QString& folder);
  static QString SearchFolder();

  bool Load();
  void Unload();
  bool IsLoaded() const { return library_.isLoaded(); }
  QString ErrorString() const { return library_.errorString(); }
  QString DesignName() const { return designName_; }

  // Address of an export, or nullptr.
  QFunctionPointer Resolve(const char* symbol);
  template <typename Fn>
  Fn ResolveAs(const char* symbol) {
    return reinterpret_cast<Fn>(Resolve(symbol));
  }

 private:
  QString designName_;
  QLibrary library_;
};
