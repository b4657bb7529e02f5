#pragma once

#include <QString>
#include <optional>

#include "persistence/IniDocument.h"

// Loading and saving an IniDocument as a whole file.
namespace IniFile {

// A configuration text is a few tens of kilobytes; a larger file is refused unread.
inline constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The document in the file, or nothing when it cannot be read or passes kMaxFileSize.
std::optional<IniDocument> Load(const QString& path);

// Writes the document as the file's whole content (mode 0600, as it may hold a plain
// configuration); false when any step fails.
bool Save(const IniDocument& document, const QString& path);

}  // namespace IniFile
