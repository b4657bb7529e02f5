#pragma once

#include <QString>

// Starts the updater program, which lives with the components.
namespace UpdateLauncher {

inline constexpr const char* kProgramName = "LiveUpdate";

// Starts `folder`/LiveUpdate (the components' folder when `folder` is empty) with
// `argument` as its only argument, without a shell, and leaves it running on its own: the tool
// neither waits for it nor keeps a handle. Empty on success, otherwise the system's text for
// the failure.
QString Start(const QString& argument, const QString& folder = {});

}  // namespace UpdateLauncher
