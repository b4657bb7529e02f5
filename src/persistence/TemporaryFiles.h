#pragma once

#include <QFile>
#include <QString>

// The tool's temporary files: in the system's temporary folder (QDir::tempPath()), named a fixed
// prefix + a unique part + ".tmp", readable and writable by their owner only.
namespace TemporaryFiles {

// Prefix of the plain file behind an opened configuration container.
inline constexpr char kContainerPrefix[] = "_mt";
// Name of a recording of the live display: prefix + N + suffix, N the smallest free number. Its
// file is never swept: a recording left behind is offered for saving (monitor/LeftRecordings.h).
inline constexpr char kAcquisitionPrefix[] = "__acqtmp";
inline constexpr char kAcquisitionSuffix[] = ".txt";

// The names swept at start-up: prefix + "*" + suffix.
struct LeftoverName {
  const char* prefix;
  const char* suffix;
};
inline constexpr LeftoverName kLeftovers[] = {{"_mp", ".tmp"}, {kContainerPrefix, ".tmp"}};

// Creates a new empty file (mode 0600) and returns its path; empty when that fails.
QString Create(const char* prefix);

// Opens `file` for writing as a new file prefix + N + suffix in the temporary folder, N the
// smallest number >= 0 not taken (mode 0600). An existing file or link of that name is never
// opened. False when no name up to a limit could be created.
bool CreateNumbered(QFile& file, const char* prefix, const char* suffix);

// Deletes a temporary file; true when it is gone. Its mode does not matter: a read-only file
// goes too.
bool Remove(const QString& path);

// Deletes the tool's leftovers of an earlier run (the main window calls this at start-up): every
// regular file named as a row of kLeftovers that belongs to the current user. Symbolic links,
// folders and other users' files are left alone. Returns how many were deleted.
int RemoveLeftovers();

}  // namespace TemporaryFiles
