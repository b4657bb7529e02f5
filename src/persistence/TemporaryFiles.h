#pragma once

#include <QString>

// The tool's temporary files: in the system's temporary folder (QDir::tempPath()), named a fixed
// prefix + a unique part + ".tmp", readable and writable by their owner only.
namespace TemporaryFiles {

// Prefix of the plain file behind an opened configuration container.
inline constexpr char kContainerPrefix[] = "_mt";
// Every prefix swept at start-up: the container prefix and "_mp".
inline constexpr const char* kLeftoverPrefixes[] = {"_mp", kContainerPrefix};

// Creates a new empty file (mode 0600) and returns its path; empty when that fails.
QString Create(const char* prefix);

// Deletes a temporary file; true when it is gone. Its mode does not matter: a read-only file
// goes too.
bool Remove(const QString& path);

// Deletes the tool's leftovers of an earlier run (the main window calls this at start-up): every
// regular file named prefix + "*.tmp" for a prefix of kLeftoverPrefixes that belongs to the
// current user. Symbolic links, folders and other users' files are left alone. Returns how many
// were deleted.
int RemoveLeftovers();

}  // namespace TemporaryFiles
