// A language library for the translator tests: three languages of 900 texts.
//   language 0  "&Zero", character set 1, code page 1252
//   language 1  "&Русский", character set 204, code page 1251; text 6 "Привет, мир!" (12
//               characters), text 7 300 times 'Ж'
//   language 2  "&Terza", character set "300" (no character set), code page "abc" (no number)
// Any other text n < 800 of language L reads "Text <id>"; texts 800 ... 899 are missing.

#include <cstdint>
#include <string>

#include "LoaderBuffers.h"
#include "contracts/LanguagesExports.h"

namespace {

constexpr std::int8_t kLanguages = 3;
constexpr std::int32_t kTexts = 900;
constexpr std::uint32_t kFirstMissing = 800;

struct Special {
  std::uint32_t id;
  const char16_t* text;
};

const Special kSpecials[] = {
    {0, u"&Zero"},  {1, u"1"},      {2, u"1252"},           {900, u"&Русский"},
    {901, u"204"},  {902, u"1251"}, {906, u"Привет, мир!"}, {1800, u"&Terza"},
    {1801, u"300"}, {1802, u"abc"},
};
const int kCodePages[kLanguages] = {1252, 1251, 1252};
constexpr std::uint32_t kLongTextId = 907;
constexpr std::size_t kLongTextLength = 300;

// Text `id`, or empty when missing.
std::u16string TextOf(std::uint32_t id) {
  if (id >= static_cast<std::uint32_t>(kLanguages * kTexts) || id % kTexts >= kFirstMissing) {
    return {};
  }
  for (const auto& special : kSpecials) {
    if (special.id == id) return special.text;
  }
  if (id == kLongTextId) return std::u16string(kLongTextLength, u'Ж');
  const std::string ascii = "Text " + std::to_string(id);
  return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _MaxLanguages(std::int8_t* count) {
  *count = kLanguages;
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
  const std::u16string text = TextOf(id);
  const int codePage = text.empty() ? kCodePages[0] : kCodePages[id / kTexts];
  return CopyToAnsiBuffer(text, codePage, buffer, bufferBytes);
}

}  // extern "C"
