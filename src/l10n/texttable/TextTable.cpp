/*
 * Parses the numbered text table one line at a time into an id-ordered map. After the byte order
 * mark and the line end are stripped, a line must pass every check in turn: not empty, not a
 * comment, no zero byte, valid UTF-8, a tab, a numeric id not already taken, and valid escapes. A
 * line that fails any check is dropped, and the lines after it still parse.
 */
#include "TextTable.h"

#include <optional>

#include "Utf8.h"

namespace {

constexpr char kTab = '\t';
constexpr char kCommentMark = '#';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::uint32_t> ParseId(std::string_view digits) {
  // The nine-digit limit keeps the largest id, 999999999, within uint32_t, so the accumulation
  // below cannot overflow.
  if (digits.empty() || digits.size() > TextTable::kMaxIdDigits) return std::nullopt;
  std::uint32_t id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return id;
}

// The text with its escapes resolved, or nothing when an escape is unknown or incomplete.
std::optional<std::string> Unescape(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      text += raw[i];
      continue;
    }
    // A backslash as the last character of the text is incomplete, so the whole line is refused.
    if (++i == raw.size()) return std::nullopt;
    switch (raw[i]) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

}  // namespace

TextTable TextTable::Parse(std::string_view data) {
  TextTable table;
  // The byte order mark is removed only at the very start of the data.
  if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    data.remove_prefix(kByteOrderMark.size());
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    // When no newline remains, the rest of the data is the last line and is consumed whole.
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Any line whose first character is '#' is skipped, wherever it appears.
    if (line.empty() || line.front() == kCommentMark) continue;
    if (line.find('\0') != std::string_view::npos || !IsValidUtf8(line)) continue;
    // Only the first tab separates id from text, so later tabs stay in the text.
    const std::size_t tab = line.find(kTab);
    if (tab == std::string_view::npos) continue;
    const auto id = ParseId(line.substr(0, tab));
    // On a repeated id the first line keeps its text and the later one is skipped.
    if (!id || table.texts_.count(*id) != 0) continue;
    auto text = Unescape(line.substr(tab + 1));
    if (!text) continue;
    table.texts_.emplace(*id, std::move(*text));
  }
  return table;
}

const std::string* TextTable::Find(std::uint32_t id) const {
  const auto it = texts_.find(id);
  // The pointer stays valid while the table lives, since std::map does not move its elements.
  return it == texts_.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> TextTable::Ids() const {
  std::vector<std::uint32_t> ids;
  ids.reserve(texts_.size());
  // The ids come out ascending, because the map is ordered by id.
  for (const auto& entry : texts_) ids.push_back(entry.first);
  return ids;
}
