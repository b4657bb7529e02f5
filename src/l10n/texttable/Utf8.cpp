/*
 * Decodes UTF-8 one code point at a time with DecodeAt, which refuses overlong forms, surrogates,
 * values past U+10FFFF and truncated or malformed sequences. IsValidUtf8 requires every sequence
 * to decode. Utf8ToUtf16 replaces each undecodable byte with U+FFFD and emits code points from
 * U+10000 up as surrogate pairs.
 */
#include "Utf8.h"

#include <cstdint>
#include <optional>

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
constexpr std::uint32_t kSurrogateFirst = 0xD800;
constexpr std::uint32_t kSurrogateLast = 0xDFFF;

struct Decoded {
  std::uint32_t codePoint;
  std::size_t length;
};

// The code point that starts at `text[at]`, or nothing when the bytes there are not valid UTF-8.
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t codePoint = 0;
  std::uint32_t smallest = 0;
  // Bytes below 0x80 are ASCII and form a one-byte sequence.
  if (lead < 0x80) return Decoded{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07u, smallest = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
    return std::nullopt;
  }
  // The sequence would run past the end of the text.
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  // Rejects overlong forms and values past U+10FFFF. For example, C0 80 decodes to 0, which is
  // below 0x80, and F4 90 80 80 decodes to 0x110000.
  if (codePoint < smallest || codePoint > kMaxCodePoint) return std::nullopt;
  // An encoded surrogate such as ED A0 80 (U+D800) is refused.
  if (codePoint >= kSurrogateFirst && codePoint <= kSurrogateLast) return std::nullopt;
  return Decoded{codePoint, length};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = DecodeAt(text, at);
    if (!decoded) return false;
    at += decoded->length;
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  // A UTF-8 text never needs more UTF-16 units than it has bytes, so reserving its size is enough.
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = DecodeAt(text, at);
    if (!decoded) {
      result += kReplacementCharacter;
      // Advancing one byte gives one U+FFFD per undecodable byte, and decoding resumes at the next
      // byte.
      ++at;
      continue;
    }
    const std::uint32_t cp = decoded->codePoint;
    if (cp < 0x10000) {
      result += static_cast<char16_t>(cp);
    } else {
      // For example, U+1F600 minus 0x10000 is 0xF600, which yields high unit 0xD800 + 0x3D = D83D
      // and low unit 0xDC00 + 0x200 = DE00.
      result += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    at += decoded->length;
  }
  return result;
}
