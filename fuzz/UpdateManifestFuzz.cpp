// Update manifests as the updater reads them from a package folder: any bytes through the
// parser. Checked: an accepted manifest names only plain relative paths inside the installation
// (no empty, "." or ".." level, no absolute path, no backslash or control character).

#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "UpdateManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const auto entries = UpdateManifest::Parse(text, &error);
  if (!entries) return 0;
  for (const auto& entry : *entries) {
    const QString& name = entry.name;
    if (entry.sha256.size() != UpdateManifest::kDigestSize) std::abort();
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\')) std::abort();
    for (const QString& level : name.split('/')) {
      if (level.isEmpty() || level == "." || level == "..") std::abort();
    }
    for (const QChar c : name) {
      if (c.unicode() < 0x20) std::abort();
    }
  }
  return 0;
}
