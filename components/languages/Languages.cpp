// The language library: the tool's texts in Italian (language 0, the same table the tool has
// built in), English (1), Spanish (2), Polish (3) and Russian (4), 1000 texts per language.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CodePage.h"
#include "TextTable.h"
#include "Utf8.h"
#include "contracts/LanguagesExports.h"

// Text tables linked into the library, each with its length held in a separate object.
extern const unsigned char languages_texts_it[];
extern const unsigned long languages_texts_it_size;
extern const unsigned char languages_texts_en[];
extern const unsigned long languages_texts_en_size;
extern const unsigned char languages_texts_es[];
extern const unsigned long languages_texts_es_size;
extern const unsigned char languages_texts_pl[];
extern const unsigned long languages_texts_pl_size;
extern const unsigned char languages_texts_ru[];
extern const unsigned long languages_texts_ru_size;

namespace {

// Text ids pack the language and the text number: id = language * kTextsPerLanguage + number.
constexpr std::int32_t kTextsPerLanguage = 1000;
// Number of the text that holds the language's code page as decimal digits.
constexpr std::uint32_t kCodePageText = 2;
constexpr int kFallbackCodePage = 1252;

// Holds the address of the size object, which is read only when Languages() parses the table.
struct EmbeddedTable {
  const unsigned char* data;
  const unsigned long* size;
};

// In language order.
const EmbeddedTable kTables[] = {
    {languages_texts_it, &languages_texts_it_size},  // Italian
    {languages_texts_en, &languages_texts_en_size},  // English
    {languages_texts_es, &languages_texts_es_size},  // Spanish
    {languages_texts_pl, &languages_texts_pl_size},  // Polish
    {languages_texts_ru, &languages_texts_ru_size},  // Russian
};

struct Language {
  TextTable texts;
  int codePage;
};

// At most five digits, so the value stays below 100000 and cannot overflow int. A missing or empty
// text, any non-digit, or a number IsValidCodePage rejects gives kFallbackCodePage.
int CodePageOf(const TextTable& texts) {
  const std::string* text = texts.Find(kCodePageText);
  if (text == nullptr || text->empty() || text->size() > 5) return kFallbackCodePage;
  int value = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return kFallbackCodePage;
    value = value * 10 + (c - '0');
  }
  return IsValidCodePage(value) ? value : kFallbackCodePage;
}

const std::vector<Language>& Languages() {
  // Parsed once, on the first call; initialising a local static is thread-safe in C++11 and later.
  // Entries keep kTables order, so the vector index is the language number.
  static const std::vector<Language> languages = [] {
    std::vector<Language> all;
    for (const auto& table : kTables) {
      TextTable texts = TextTable::Parse(
          std::string_view(reinterpret_cast<const char*>(table.data), *table.size));
      const int codePage = CodePageOf(texts);
      all.push_back({std::move(texts), codePage});
    }
    return all;
  }();
  return languages;
}

// The language and the UTF-8 text of `id`, or nullptr when there is none.
const std::string* Lookup(std::uint32_t id, const Language** language) {
  // Example: id 2015 gives language index 2 (Spanish) and text 15. Ids of 5000 and above find no
  // language.
  const std::uint32_t index = id / kTextsPerLanguage;
  if (index >= Languages().size()) return nullptr;
  *language = &Languages()[index];
  const std::string* text = (*language)->texts.Find(id % kTextsPerLanguage);
  // An empty text is treated like a missing one.
  return text != nullptr && !text->empty() ? text : nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _MaxLanguages(std::int8_t* count) {
  // The language count is reported as an 8-bit value.
  if (count != nullptr) *count = static_cast<std::int8_t>(Languages().size());
}

__attribute__((visibility("default"))) void _MaxStrings(std::int32_t* count) {
  if (count != nullptr) *count = kTextsPerLanguage;
}

__attribute__((visibility("default"))) int _LoadStringW(std::uint32_t id, char16_t* buffer,
                                                        int bufferChars) {
  // Returns the number of UTF-16 units written, not counting the terminator. Any buffer with room
  // for one unit is left holding at least an empty string.
  if (buffer == nullptr || bufferChars < 1) return 0;
  buffer[0] = u'\0';
  const Language* language = nullptr;
  const std::string* text = Lookup(id, &language);
  if (text == nullptr) return 0;
  const std::u16string wide = Utf8ToUtf16(*text);
  // Keeps bufferChars - 1 units for the terminator. Example: a 10-unit text with bufferChars 5
  // gives a count of 4; if unit 3 is a high surrogate, the count drops to 3.
  std::size_t count = std::min(wide.size(), static_cast<std::size_t>(bufferChars - 1));
  // Never end on the first half of a surrogate pair.
  if (count > 0 && count < wide.size() && wide[count - 1] >= 0xD800 && wide[count - 1] <= 0xDBFF) {
    --count;
  }
  std::memcpy(buffer, wide.data(), count * sizeof(char16_t));
  buffer[count] = u'\0';
  return static_cast<int>(count);
}

__attribute__((visibility("default"))) int _LoadStringA(std::uint32_t id, char* buffer,
                                                        int bufferBytes) {
  if (buffer == nullptr || bufferBytes < 1) return 0;
  buffer[0] = '\0';
  const Language* language = nullptr;
  const std::string* text = Lookup(id, &language);
  if (text == nullptr) return 0;
  // Converts to the language's own code page rather than the system's. It asks for at most
  // bufferBytes - 1 bytes so the terminator written below lands inside the buffer.
  const std::string bytes = Utf16ToCodePage(language->codePage, Utf8ToUtf16(*text),
                                            static_cast<std::size_t>(bufferBytes - 1));
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  return static_cast<int>(bytes.size());
}

}  // extern "C"
