#pragma once

#include <QString>

// The installation folder: where the tool keeps a user's configuration files, recordings,
// firmware and restore points, and the folder it works in. The setting "MainPath" names it; a
// package installs no per-user setting, so without one it is the user's data folder.
namespace InstallationFolder {

inline constexpr const char* kSettingName = "MainPath";

// "ecuservice" in the user's data folder: $XDG_DATA_HOME, or ~/.local/share when unset.
QString UserDefault();

// Makes `mainPath` (UserDefault() when empty) the current folder. The default folder is created,
// readable by its owner only, when it does not exist; a named one must exist. Empty on success,
// else why it cannot be used; the folder (absolute) in `entered`.
QString Enter(const QString& mainPath, QString* entered);

}  // namespace InstallationFolder
