/*
 * Converts text between UTF-16 and a Windows code page through iconv, which knows the code page as
 * "CP<n>". Each call opens its own Converter, and the Converter closes the descriptor when it goes
 * out of scope. Both conversion loops run iconv over the rest of the input. When iconv stops at a
 * character it cannot convert, the loop writes one '?' in its place, steps past it and resumes
 * from there.
 */
#include "CodePage.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <string>

namespace {

constexpr char kUnknownCharacter = '?';
// iconv needs an explicit byte order here, so the host's own order is chosen to match char16_t in
// memory.
constexpr const char* kUtf16Name =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One iconv conversion, closed with its owner.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (IsOpen()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // iconv_open reports failure by returning (iconv_t)-1, so that value marks a Converter whose
  // descriptor must not be used or closed.
  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return cd_; }

 private:
  iconv_t cd_;
};

std::string IconvName(int codePage) {
  return "CP" + std::to_string(codePage);
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

bool IsValidCodePage(int codePage) {
  if (codePage <= 0) return false;
  // The code page is accepted only if iconv can open it in both directions.
  return Converter(IconvName(codePage), kUtf16Name).IsOpen() &&
         Converter(kUtf16Name, IconvName(codePage)).IsOpen();
}

std::string Utf16ToCodePage(int codePage, std::u16string_view text, std::size_t maxBytes) {
  if (codePage <= 0) return {};
  Converter converter(IconvName(codePage), kUtf16Name);
  if (!converter.IsOpen()) return {};
  // The output is preallocated at maxBytes and later trimmed, so a maxBytes of 0 yields an empty
  // string.
  std::string result(maxBytes, '\0');
  char* out = result.data();
  std::size_t outLeft = maxBytes;
  std::size_t at = 0;  // in UTF-16 units
  while (at < text.size()) {
    auto* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data() + at));
    std::size_t inLeft = (text.size() - at) * sizeof(char16_t);
    const std::size_t done = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
    // iconv lowers inLeft by the bytes it consumed, and this recovers the position in UTF-16
    // units. For example, with 5 units and 4 bytes left unread, at becomes 5 - 2 = 3.
    at = text.size() - inLeft / sizeof(char16_t);
    // Success or E2BIG ends the loop. E2BIG means the next character's bytes would not fit, so
    // that character is dropped whole.
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) break;
    // EILSEQ or EINVAL: a character the code page lacks, or a broken surrogate pair.
    if (outLeft == 0) break;
    *out++ = kUnknownCharacter;
    --outLeft;
    // A valid surrogate pair the code page lacks is skipped as one character, so U+1F600 (D83D
    // DE00) yields a single '?'.
    const bool pair =
        at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]);
    at += pair ? 2 : 1;
  }
  // Calling iconv with no input flushes any shift state into the room that is left.
  iconv(converter.Handle(), nullptr, nullptr, &out, &outLeft);
  // Trims the string to the bytes actually written.
  result.resize(maxBytes - outLeft);
  return result;
}

std::u16string CodePageToUtf16(int codePage, std::string_view bytes) {
  if (codePage <= 0) return {};
  Converter converter(kUtf16Name, IconvName(codePage));
  if (!converter.IsOpen()) return {};
  std::u16string result;
  // A byte never gives more than two UTF-16 units; the margin keeps a shift sequence's flush.
  std::u16string chunk(bytes.size() * 2 + 4, u'\0');
  std::size_t at = 0;
  while (true) {
    auto* in = const_cast<char*>(bytes.data() + at);
    std::size_t inLeft = bytes.size() - at;
    auto* out = reinterpret_cast<char*>(chunk.data());
    std::size_t outLeft = chunk.size() * sizeof(char16_t);
    const std::size_t done = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
    // errno is saved before append, because the append may change it.
    const int error = errno;
    result.append(chunk.data(), chunk.size() - outLeft / sizeof(char16_t));
    at = bytes.size() - inLeft;
    // The loop stops on success or once all bytes are consumed.
    if (done != static_cast<std::size_t>(-1) || at >= bytes.size()) break;
    // The chunk filled up, so the next pass reuses it from the current byte.
    if (error == E2BIG) continue;
    result += static_cast<char16_t>(kUnknownCharacter);  // EILSEQ / EINVAL: undefined bytes
    // Skips exactly one undefined byte, so each such byte becomes one '?'.
    ++at;
  }
  return result;
}
