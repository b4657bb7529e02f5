#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "contracts/ConfigBaseExports.h"

class ComponentLibrary;

// The bound base-configuration library (ConfigBase.dll), loaded after the single-instance check
// and kept for the whole run.
class ConfigBaseLibrary {
 public:
  ConfigBaseLibrary();
  ~ConfigBaseLibrary();
  ConfigBaseLibrary(const ConfigBaseLibrary&) = delete;
  ConfigBaseLibrary& operator=(const ConfigBaseLibrary&) = delete;

  // False when the library, _GetResourceId or _GetCalibratingId is missing.
  bool Bind(const QString& designName = QStringLiteral("ConfigBase.dll"));
  void Unbind();
  bool IsBound() const { return getResourceId_ != nullptr; }

  int GetResourceId(int model, int fuel, int mode, int injectorType, int customerCode) const;
  // The resource's bytes; empty when the library has none under that number and kind.
  QByteArray ResourceBytes(int number, int kind) const;

 private:
  std::unique_ptr<ComponentLibrary> library_;
  GetResourceIdFn getResourceId_ = nullptr;
  GetConfigResourceBytesFn getResourceBytes_ = nullptr;
};
