#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "UpdatePackage.h"

// Puts the checked files of a package into the installation folder. Every target is checked
// before anything is written: it must lie inside the folder, with no symbolic link and no
// plain file on its way, and be a plain file or missing. Each file is then written beside its
// target and renamed over it. A file that existed keeps its permissions, a new one gets the
// usual ones; the execute bits follow the manifest. Nothing installed is ever run.
namespace PackageInstaller {

using InstalledHandler = std::function<void(const QString& name)>;

// Empty on success, otherwise the reason; `onInstalled` hears of each file once it is in place.
// A failure while writing leaves the files installed before it in place.
QString Install(const std::vector<UpdatePackage::File>& files, const QString& installFolder,
                const InstalledHandler& onInstalled);

}  // namespace PackageInstaller
