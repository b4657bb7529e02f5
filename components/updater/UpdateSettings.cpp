/*
 * Gathers the updater's inputs besides its argument: the settings key path built from the
 * personalisation library's registry key, the package public key stored as hexadecimal text under
 * that path, and the package folder. ReadPublicKey needs the path that SettingsKeyPath returns.
 */
#include "UpdateSettings.h"

#include <QStandardPaths>

#include "Ed25519Key.h"
#include "bindings/Personalisation.h"
#include "bindings/UpdateRequest.h"

namespace UpdateSettings {

namespace {
constexpr const char* kKeyPrefix = "\\Software\\";
constexpr const char* kDefaultUpdatesFolder = "/ecuservice/updates";
}  // namespace

std::optional<QByteArray> ParsePublicKey(const QString& text) {
  return UpdateRequest::ParseHex(text, Ed25519Key::kPublicKeySize);
}

QString SettingsKeyPath(QString* error) {
  Personalisation personalisation;
  if (!personalisation.Bind()) {
    *error = QStringLiteral(
        "the personalisation library (libResources.so with Resources.conf) beside the updater "
        "is missing or damaged");
    return {};
  }
  // For example, a registry key "Tool" gives "\Software\Tool".
  return QLatin1String(kKeyPrefix) + personalisation.GetRegKey();
}

std::optional<QByteArray> ReadPublicKey(const QString& keyPath, QString* error) {
  const QString name = QString::fromLatin1(kPublicKeyName);
  const auto text = UpdateRequest::ReadTextSetting(keyPath, name, error);
  if (!text) return std::nullopt;
  auto key = ParsePublicKey(*text);
  if (!key) {
    *error = QStringLiteral("The setting %1 of the key %2 is not %3 hexadecimal digits.")
                 .arg(name, keyPath)
                 .arg(2 * Ed25519Key::kPublicKeySize);
  }
  return key;
}

QString UpdatesFolder() {
  const QString chosen = qEnvironmentVariable(kUpdatesFolderVariable);
  // An empty variable counts as unset.
  if (!chosen.isEmpty()) return chosen;
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QLatin1String(kDefaultUpdatesFolder);
}

}  // namespace UpdateSettings
