#pragma once

// What the test libraries' string loaders share: a text copied into the caller's buffer as the
// exports promise (at most size - 1 units or bytes, then a terminating zero; 0 for no buffer).

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "CodePage.h"

inline int CopyToUnicodeBuffer(const std::u16string& text, char16_t* buffer, int bufferChars) {
  if (buffer == nullptr || bufferChars < 1) return 0;
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferChars - 1));
  std::memcpy(buffer, text.data(), count * sizeof(char16_t));
  buffer[count] = u'\0';
  return static_cast<int>(count);
}

// The text in `codePage`, never cut inside a character.
inline int CopyToAnsiBuffer(const std::u16string& text, int codePage, char* buffer,
                            int bufferBytes) {
  if (buffer == nullptr || bufferBytes < 1) return 0;
  const std::string bytes =
      Utf16ToCodePage(codePage, text, static_cast<std::size_t>(bufferBytes - 1));
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  return static_cast<int>(bytes.size());
}
