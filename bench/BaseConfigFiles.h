#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "bindings/ConfigBaseLibrary.h"

// Two full configurations for the benches that read configuration files: the base
// configurations of model 30 on LPG and model 37 on CNG, as scrambled configuration files.
namespace benchfiles {

struct Variant {
  int model;
  int fuel;
  int injectorType;
};
inline constexpr Variant kVariants[] = {{30, 0, 0}, {37, 1, 23}};
inline constexpr int kScrambledKind = 1;

// The variant's base configuration, a configuration file's bytes; empty when missing.
inline QByteArray Container(const ConfigBaseLibrary& configBase, const Variant& v) {
  return configBase.ResourceBytes(configBase.GetResourceId(v.model, v.fuel, 0, v.injectorType, 0),
                                  kScrambledKind);
}

inline bool Save(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace benchfiles
