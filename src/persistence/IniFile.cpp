/*
 * Loads a document through a whole-file read capped at kMaxFileSize, giving nothing when the read
 * fails, and saves one through the owner-only writer.
 */
#include "persistence/IniFile.h"

#include "persistence/BoundedRead.h"
#include "persistence/OwnerOnlyFile.h"

namespace IniFile {

std::optional<IniDocument> Load(const QString& path) {
  const auto text = ReadWholeFile(path, kMaxFileSize);
  if (!text) return std::nullopt;
  return IniDocument::Parse(*text);
}

bool Save(const IniDocument& document, const QString& path) {
  return OwnerOnlyFile::Write(path, document.ToBytes());
}

}  // namespace IniFile
