#pragma once

#include <QString>

// Names of files inside a folder (the installation, a package's file tree) and the checks that
// keep every read and write inside that folder.
namespace InstallPath {

inline constexpr int kMaxNameLength = 1024;
inline constexpr int kMaxLevelLength = 255;

// A relative name that cannot leave its folder: not empty, at most kMaxNameLength characters,
// levels separated by single '/', no level empty, "." or ".." or longer than kMaxLevelLength,
// no leading '/', no '\' and no control character.
bool IsSafeRelativeName(const QString& name);

// What keeps `folder`/`name` (a safe relative name) from being used as a plain file, or empty:
// a level that is a symbolic link, a level before the last that is not a folder, a last level
// that is not a plain file. Missing levels are a problem only when `mustExist`.
QString ProblemWith(const QString& folder, const QString& name, bool mustExist);

}  // namespace InstallPath
