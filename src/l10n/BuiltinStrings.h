#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class TextTable;

// The program's own string table: the Italian texts (language 0, one text per language), kept in
// texts_it.tsv, compiled into the program and read once on first use.
class BuiltinStrings {
 public:
  // Text `id`, or nothing when the table has no such text.
  static std::optional<QString> Find(std::int64_t id);
  static const TextTable& Table();
};
