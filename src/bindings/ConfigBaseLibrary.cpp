/*
 * Loads the base-configuration library and keeps two resolved entry points for lookups. Each Bind
 * starts from an unbind, and any failure unbinds again, so IsBound depends on _GetResourceId
 * alone.
 */
#include "bindings/ConfigBaseLibrary.h"

#include "platform/ComponentLibrary.h"

ConfigBaseLibrary::ConfigBaseLibrary() = default;
ConfigBaseLibrary::~ConfigBaseLibrary() {
  Unbind();
}

bool ConfigBaseLibrary::Bind(const QString& designName) {
  Unbind();
  library_ = std::make_unique<ComponentLibrary>(designName);
  // _GetCalibratingId is only checked for presence and never kept, so a library without it is
  // refused.
  if (!library_->Load() || library_->Resolve("_GetCalibratingId") == nullptr) {
    Unbind();
    return false;
  }
  getResourceId_ = library_->ResolveAs<GetResourceIdFn>("_GetResourceId");
  // Resource bytes are optional: a library without them simply has no base configurations.
  getResourceBytes_ = library_->ResolveAs<GetConfigResourceBytesFn>("_GetResourceBytes");
  if (getResourceId_ == nullptr) {
    Unbind();
    return false;
  }
  return true;
}

void ConfigBaseLibrary::Unbind() {
  getResourceId_ = nullptr;
  getResourceBytes_ = nullptr;
  library_.reset();
}

int ConfigBaseLibrary::GetResourceId(int model, int fuel, int mode, int injectorType,
                                     int customerCode) const {
  return IsBound() ? getResourceId_(model, fuel, mode, injectorType, customerCode) : 0;
}

QByteArray ConfigBaseLibrary::ResourceBytes(int number, int kind) const {
  if (getResourceBytes_ == nullptr) return {};
  const std::uint8_t* bytes = nullptr;
  const int size = getResourceBytes_(number, kind, &bytes);
  // A non-positive size and a null pointer both mean no resource; the bytes are copied, so the
  // result does not point into the library's memory.
  if (size <= 0 || bytes == nullptr) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes), size);
}
