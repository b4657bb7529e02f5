// A language library with neither count export nor Unicode loader: its ANSI loader knows one
// text, id 0 "&Solò" in code page 1252; every other text is missing.

#include <cstdint>
#include <cstring>

namespace {
constexpr std::uint32_t kOnlyId = 0;
constexpr const char* kOnlyText = "&Sol\xF2";
}  // namespace

extern "C" {

__attribute__((visibility("default"))) int _LoadStringA(std::uint32_t id, char* buffer,
                                                        int bufferBytes) {
  if (buffer == nullptr || bufferBytes < 1) return 0;
  buffer[0] = '\0';
  const auto length = static_cast<int>(std::strlen(kOnlyText));
  if (id != kOnlyId || bufferBytes <= length) return 0;
  std::memcpy(buffer, kOnlyText, static_cast<std::size_t>(length) + 1);
  return length;
}

}  // extern "C"
