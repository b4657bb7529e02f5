/*
 * Loads the communication library, checks its exports and major version, and asks it to create the
 * link object; UnloadDll tears both down in reverse order. library_, link_ and destroy_ are set
 * together on success and cleared together, so a loaded library always has its object. An attached
 * test link bypasses all three.
 */
#include "link/Virezivevezur.h"

#include "platform/ComponentLibrary.h"

RUviVovederudo::RUviVovederudo() = default;

RUviVovederudo::~RUviVovederudo() {
  UnloadDll();
}

void RUviVovederudo::SetDllName(const QString& name) {
  if (!library_) dllName_ = name;
}

bool RUviVovederudo::LoadDll() {
  // An attached test link does not count as loaded; Link() prefers link_ once one exists.
  if (link_ != nullptr) return true;
  loadError_.clear();
  library_ = std::make_unique<ComponentLibrary>(dllName_);
  // A failed load drops library_ at once so nothing stays half loaded.
  if (!library_->Load()) {
    loadError_ = library_->ErrorString();
    library_.reset();
    return false;
  }
  const auto create = library_->ResolveAs<CreateClassInstanceFn>(kExportCreateClassInstance);
  const auto destroy = library_->ResolveAs<DestroyClassInstanceFn>(kExportDestroyClassInstance);
  const bool hasVersion = library_->Resolve(kExportGetDLLVersion) != nullptr;
  if (create == nullptr || destroy == nullptr || !hasVersion) {
    loadError_ = QStringLiteral("%1 lacks an export of the communication library").arg(dllName_);
  } else if (!ControllaVersioneDll()) {
    loadError_ =
        QStringLiteral("%1 is older than version %2").arg(dllName_).arg(kMinimumMajorVersion);
  } else if ((link_ = create()) == nullptr) {
    loadError_ = QStringLiteral("%1 created no link object").arg(dllName_);
  }
  // Every failing branch above leaves link_ null, so this one reset covers all three.
  if (link_ == nullptr) {
    library_.reset();
    return false;
  }
  destroy_ = destroy;
  return true;
}

void RUviVovederudo::UnloadDll() {
  if (!library_) return;
  // Runs while the library is still mapped so registrants can still call into it.
  if (beforeUnload_) beforeUnload_();
  if (link_ != nullptr) {
    if (link_->IsConnected() != 0) {
      link_->Disconnect();
    } else {
      link_->ClosePort();
    }
    // The object is destroyed through the library's own function before the library is freed.
    destroy_(link_);
    link_ = nullptr;
    destroy_ = nullptr;
  }
  library_.reset();
}

void RUviVovederudo::AttachLinkObject(QorEcuLink* link) {
  // Unloading first makes Link() hand out the attached object instead of a loaded one.
  UnloadDll();
  attached_ = link;
}

bool RUviVovederudo::GetDllVersion(FILE_VERSION_DATA* version) {
  if (!library_ || version == nullptr) return false;
  const auto getVersion = library_->ResolveAs<GetDLLVersionFn>(kExportGetDLLVersion);
  return getVersion != nullptr && getVersion(version);
}

bool RUviVovederudo::ControllaVersioneDll() {
  FILE_VERSION_DATA version{};
  return GetDllVersion(&version) && version.Major >= kMinimumMajorVersion;
}

QFunctionPointer RUviVovederudo::ResolveExport(const char* name) const {
  return library_ ? library_->Resolve(name) : nullptr;
}
