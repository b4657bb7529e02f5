#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A numbered text table, as kept in the source tree and embedded in the binaries:
//
//   # comment lines (only before the first text)
//   <id><TAB><text>
//
// UTF-8, one text per line, ids decimal. Inside a text "\n" is a line break, "\t" a tab and
// "\\" a backslash. Reading is lenient about line ends (CR LF) and a byte order mark, and never
// fails: a line that does not follow the format (no tab, an id that is not a number of at most
// nine digits, a repeated id, an unknown escape, invalid UTF-8, a zero byte) is skipped, so a
// damaged file costs the texts on its damaged lines only.
class TextTable {
 public:
  static constexpr int kMaxIdDigits = 9;

  static TextTable Parse(std::string_view data);

  // The unescaped UTF-8 text with that id, or nullptr.
  const std::string* Find(std::uint32_t id) const;
  std::vector<std::uint32_t> Ids() const;
  std::size_t Size() const { return texts_.size(); }

 private:
  std::map<std::uint32_t, std::string> texts_;
};
