// A language library whose two languages need two code pages, for the windows' tests:
//   language 0  "&Français", character set 0, code page 1252; text n >= 3 reads "Texte <n>"
//   language 1  "&Русский", character set 204, code page 1251; text n >= 3 reads "Текст <n>"
// Neither name survives the other's code page. 1000 texts per language, none missing.

#include <cstdint>
#include <iterator>
#include <string>

#include "LoaderBuffers.h"
#include "contracts/LanguagesExports.h"

namespace {

constexpr std::int32_t kTexts = 1000;

struct Language {
  const char16_t* name;
  const char16_t* charset;
  const char16_t* codePageText;
  const char16_t* textPrefix;
  int codePage;
};

constexpr Language kLanguages[] = {
    {u"&Français", u"0", u"1252", u"Texte ", 1252},
    {u"&Русский", u"204", u"1251", u"Текст ", 1251},
};
constexpr auto kLanguageCount = static_cast<std::int8_t>(std::size(kLanguages));

bool Holds(std::uint32_t id) {
  return id < static_cast<std::uint32_t>(kLanguageCount * kTexts);
}

// Text `id`; empty when missing.
std::u16string TextOf(std::uint32_t id) {
  if (!Holds(id)) return {};
  const Language& language = kLanguages[id / kTexts];
  switch (id % kTexts) {
    case 0:
      return language.name;
    case 1:
      return language.charset;
    case 2:
      return language.codePageText;
    default: {
      const std::string number = std::to_string(id % kTexts);
      return language.textPrefix + std::u16string(number.begin(), number.end());
    }
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _MaxLanguages(std::int8_t* count) {
  *count = kLanguageCount;
}

__attribute__((visibility("default"))) void _MaxStrings(std::int32_t* count) {
  *count = kTexts;
}

__attribute__((visibility("default"))) int _LoadStringW(std::uint32_t id, char16_t* buffer,
                                                        int bufferChars) {
  return CopyToUnicodeBuffer(TextOf(id), buffer, bufferChars);
}

__attribute__((visibility("default"))) int _LoadStringA(std::uint32_t id, char* buffer,
                                                        int bufferBytes) {
  const int codePage = kLanguages[Holds(id) ? id / kTexts : 0].codePage;
  return CopyToAnsiBuffer(TextOf(id), codePage, buffer, bufferBytes);
}

}  // extern "C"
