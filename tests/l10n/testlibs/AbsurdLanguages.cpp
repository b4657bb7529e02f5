// A language library that cannot be trusted: its counts come from the environment
// (ECU_TEST_LANGUAGES, ECU_TEST_TEXTS; -5 languages of 2^31 - 1 texts when unset), and its
// Unicode loader writes "absurd <id>" but claims to have copied 100000 characters.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long kDefaultLanguages = -5;
constexpr long kDefaultTexts = 2147483647;
constexpr int kClaimedLength = 100000;

long FromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text == nullptr ? fallback : std::strtol(text, nullptr, 10);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _MaxLanguages(std::int8_t* count) {
  *count = static_cast<std::int8_t>(FromEnvironment("ECU_TEST_LANGUAGES", kDefaultLanguages));
}

__attribute__((visibility("default"))) void _MaxStrings(std::int32_t* count) {
  *count = static_cast<std::int32_t>(FromEnvironment("ECU_TEST_TEXTS", kDefaultTexts));
}

__attribute__((visibility("default"))) int _LoadStringW(std::uint32_t id, char16_t* buffer,
                                                        int bufferChars) {
  if (buffer == nullptr || bufferChars < 1) return 0;
  const std::string text = "absurd " + std::to_string(id);
  std::size_t count = 0;
  for (; count < text.size() && count + 1 < static_cast<std::size_t>(bufferChars); ++count) {
    buffer[count] = static_cast<char16_t>(text[count]);
  }
  buffer[count] = u'\0';
  return kClaimedLength;
}

}  // extern "C"
