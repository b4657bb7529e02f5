/*
 * Parses the Italian texts compiled into the program into one TextTable and answers lookups by id,
 * giving nothing for an id outside 32 bits, a missing entry or an empty text.
 */
#include "l10n/BuiltinStrings.h"

#include <limits>
#include <string_view>

#include "TextTable.h"

extern const unsigned char builtin_texts_it[];
extern const unsigned long builtin_texts_it_size;

const TextTable& BuiltinStrings::Table() {
  // The function-local static parses the text block on the first call only; later calls reuse the
  // same table.
  static const TextTable table = TextTable::Parse(
      std::string_view(reinterpret_cast<const char*>(builtin_texts_it), builtin_texts_it_size));
  return table;
}

std::optional<QString> BuiltinStrings::Find(std::int64_t id) {
  if (id < 0 || id > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  const std::string* text = Table().Find(static_cast<std::uint32_t>(id));
  if (text == nullptr || text->empty()) return std::nullopt;
  return QString::fromStdString(*text);
}
