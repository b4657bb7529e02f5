#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "Ed25519Key.h"
#include "UpdatePackage.h"

// Makes update packages (UpdatePackage) from files and a signing key.
namespace PackageMaker {

// The plain files below `folder` with their names relative to it, executable when their owner
// may execute them, in name order. Nothing, with the reason in `error`, when the tree holds a
// symbolic link or anything but folders and plain files, a name is unsafe, or it is too large.
std::optional<std::vector<UpdatePackage::File>> CollectFolder(const QString& folder,
                                                              QString* error);

// Writes the package folder `packageFolder`, which must not exist yet: the files, then the
// manifest and its signature by `key`, so that a package cut short fails its check. Empty on
// success, otherwise the reason.
QString Write(const QString& packageFolder, const std::vector<UpdatePackage::File>& files,
              const Ed25519Key& key);

}  // namespace PackageMaker
