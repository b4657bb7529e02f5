// The settings file (registry.ini) as the tool reads it at start-up: any bytes as the file, then
// the tool's values loaded through the settings store, saved and loaded again, and the update key
// read as the updater reads it. Checked: a file the store calls damaged is never written over;
// values saved from a loaded file load back unchanged; reading the update key gives the key or a
// reason.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "bindings/UpdateRequest.h"
#include "settings/RegistryReadError.h"
#include "settings/UserRegistry.h"
#include "settings/Vevoravurudovod.h"

namespace {

const QString kKeyPath = QStringLiteral("\\Software\\GasEcuService");

// The user's configuration folder, made once for the run and set as the store's.
QString ConfigFolder() {
  static QTemporaryDir folder;
  static const bool set = qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
  (void)set;
  return folder.path();
}

// The file with a modification time of its own, so that no parsed copy of an earlier input is
// taken for it.
void WriteSettingsFile(const QByteArray& bytes) {
  static qint64 version = 1000000000;
  QDir().mkpath(ConfigFolder() + QStringLiteral("/ecuservice"));
  QFile file(UserRegistry::FilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
      !file.setFileTime(QDateTime::fromSecsSinceEpoch(++version),
                        QFileDevice::FileModificationTime)) {
    std::abort();
  }
}

QByteArray ReadSettingsFile() {
  QFile file(UserRegistry::FilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tool's values as it lists them, loaded; nothing when a value has the wrong type.
std::optional<QStringList> Load(VEdaZivevuriRava& settings) {
  settings.SetStringList(VEdaZivevuriRava::kStringValues, {QStringLiteral("MainPath=")});
  settings.SetStringList(VEdaZivevuriRava::kIntegerValues,
                         {QStringLiteral("ComPort=0"), QStringLiteral("Language=1")});
  settings.KeyName = kKeyPath;
  try {
    settings.LoadData();
  } catch (const RegistryReadError&) {
    return std::nullopt;
  }
  return settings.StringDataList() + settings.IntegerDataList();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  WriteSettingsFile(bytes);
  const bool damaged = !UserRegistry::FileProblem().isEmpty();
  std::optional<QStringList> loaded;
  {
    VEdaZivevuriRava settings;
    loaded = Load(settings);
    if (damaged && (loaded != std::nullopt && settings.SaveData())) std::abort();
  }
  if (damaged) {
    if (ReadSettingsFile() != bytes) std::abort();
    return 0;
  }
  if (loaded) {
    VEdaZivevuriRava again;
    if (Load(again) != loaded) std::abort();
  }
  QString error;
  const auto key = UpdateRequest::ReadUpdateKey(kKeyPath, &error);
  if (key.has_value() == !error.isEmpty()) std::abort();
  return 0;
}
