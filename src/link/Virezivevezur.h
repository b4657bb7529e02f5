#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "contracts/QorEcuLink.h"

class ComponentLibrary;

// The link component: loads the communication library and holds the one link object it
// creates. The object exists exactly while the library is loaded and accepted.
class RUviVovederudo {
 public:
  static constexpr const char* kDefaultDllName = "DevEdoZU.dll";
  static constexpr int kMinimumMajorVersion = 5;

  RUviVovederudo();
  ~RUviVovederudo();  // unloads
  RUviVovederudo(const RUviVovederudo&) = delete;
  RUviVovederudo& operator=(const RUviVovederudo&) = delete;

  QString DllName() const { return dllName_; }
  // Ignored while a library is loaded.
  void SetDllName(const QString& name);
  bool AutoLoadLibrary = true;  // kept for the design; it changes nothing

  // True when loaded already, or when the library loads, has the three exports, passes
  // ControllaVersioneDll and creates its link object. On any failure nothing stays loaded.
  bool LoadDll();
  // Disconnects (or closes the port when not connected), destroys the object, frees the library.
  void UnloadDll();
  // Runs at the start of every unload, while the library is still there: whoever registered
  // with the library lets go of it here.
  void SetBeforeUnload(std::function<void()> hook) { beforeUnload_ = std::move(hook); }
  bool GetDllVersion(FILE_VERSION_DATA* version);
  // True exactly when _GetDLLVersion exists, succeeds and reports a major version >= 5.
  bool ControllaVersioneDll();

  // Null while unloaded (and no link object is attached).
  QorEcuLink* Link() const { return link_ != nullptr ? link_ : attached_; }

  // Test seam: unloads any library and hands out `link` instead, owned by the caller, who keeps
  // it alive while it is attached. Null detaches it. LoadDll loads a library as usual again.
  void AttachLinkObject(QorEcuLink* link);
  // Address of a further export of the loaded library (one the loader does not need itself),
  // or nullptr when none is loaded or it lacks that export.
  QFunctionPointer ResolveExport(const char* name) const;
  // Why the last LoadDll failed, for a message; empty after success.
  QString LoadError() const { return loadError_; }

 private:
  std::function<void()> beforeUnload_;
  QString dllName_ = kDefaultDllName;
  std::unique_ptr<ComponentLibrary> library_;
  QorEcuLink* link_ = nullptr;
  QorEcuLink* attached_ = nullptr;
  DestroyClassInstanceFn destroy_ = nullptr;
  QString loadError_;
};
