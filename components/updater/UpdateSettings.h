#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What the updater reads besides its argument: the settings key of the tool (named by the
// personalisation library beside the updater), the public key that signs packages, and the
// folder packages wait in.
namespace UpdateSettings {

// Registry string value: the Ed25519 public key as 64 hexadecimal digits.
inline constexpr const char* kPublicKeyName = "UpdatePublicKey";
// Environment variable that names another folder of packages (tests, trials).
inline constexpr const char* kUpdatesFolderVariable = "ECU_UPDATES_DIR";

std::optional<QByteArray> ParsePublicKey(const QString& text);

// "\Software\" + the registry key of the personalisation library next to the running program;
// empty, with the reason in `error`, when the library is missing or names no key.
QString SettingsKeyPath(QString* error);

// The package signing key of the settings key `keyPath`; nothing, with the reason in `error`,
// when it is missing or malformed.
std::optional<QByteArray> ReadPublicKey(const QString& keyPath, QString* error);

// $ECU_UPDATES_DIR when set, otherwise <user data folder>/ecuservice/updates.
QString UpdatesFolder();

}  // namespace UpdateSettings
