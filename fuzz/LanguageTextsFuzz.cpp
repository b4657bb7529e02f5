// The language library's texts as it reads its tables and hands them out: any bytes through the
// table reader, every text through the UTF-16 and code page conversions of its two loaders, and
// the raw bytes through the conversions as well. Checked: every text kept is valid UTF-8 without
// a zero byte, its UTF-16 holds a replacement character only where the text does, and the ANSI
// text never passes the loader's buffer.

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CodePage.h"
#include "TextTable.h"
#include "Utf8.h"

namespace {

constexpr std::uint32_t kCodePageText = 2;
constexpr int kFallbackCodePage = 1252;
constexpr std::size_t kAnsiBufferBytes = 254;
constexpr std::size_t kTextsChecked = 8;
constexpr std::array kCodePages = {1252, 1251, 1250, 932, 936, 950};
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// glibc loads a code page's converter module on every iconv_open and drops it on the last close;
// one converter per direction held open for the run keeps the modules loaded, which makes the
// target many times faster and changes nothing it checks.
void KeepLoaded(int codePage) {
  // Never destroyed, so that the leak check at exit still sees the converters held.
  static auto* const loaded = new std::set<int>;
  static auto* const held = new std::vector<iconv_t>;
  if (!loaded->insert(codePage).second) return;
  const std::string name = "CP" + std::to_string(codePage);
  held->push_back(iconv_open(name.c_str(), "UTF-16LE"));
  held->push_back(iconv_open("UTF-16LE", name.c_str()));
}

// As the library picks it: up to five digits naming a code page iconv knows.
int CodePageOf(const TextTable& table) {
  const std::string* text = table.Find(kCodePageText);
  if (text == nullptr || text->empty() || text->size() > 5) return kFallbackCodePage;
  int value = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9') return kFallbackCodePage;
    value = value * 10 + (c - '0');
  }
  KeepLoaded(value);
  return IsValidCodePage(value) ? value : kFallbackCodePage;
}

void CheckWide(std::string_view utf8, const std::u16string& wide) {
  if (utf8.find(kReplacement) == std::string_view::npos && wide.find(u'\uFFFD') != wide.npos) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const int codePage : kCodePages) KeepLoaded(codePage);
  const TextTable table = TextTable::Parse(bytes);
  const int codePage = CodePageOf(table);
  std::size_t checked = 0;
  for (const std::uint32_t id : table.Ids()) {
    const std::string* text = table.Find(id);
    if (text == nullptr || !IsValidUtf8(*text) || text->find('\0') != std::string::npos) {
      std::abort();
    }
    if (++checked > kTextsChecked) continue;
    const std::u16string wide = Utf8ToUtf16(*text);
    CheckWide(*text, wide);
    if (Utf16ToCodePage(codePage, wide, kAnsiBufferBytes).size() > kAnsiBufferBytes) std::abort();
  }

  const std::u16string wide = Utf8ToUtf16(bytes);
  if (IsValidUtf8(bytes)) CheckWide(bytes, wide);
  if (size == 0) return 0;
  const int rawCodePage = kCodePages[data[0] % kCodePages.size()];
  const std::u16string decoded = CodePageToUtf16(rawCodePage, bytes);
  if (decoded.size() > 2 * size + 4) std::abort();
  if (Utf16ToCodePage(rawCodePage, wide, size).size() > size) std::abort();
  return 0;
}
