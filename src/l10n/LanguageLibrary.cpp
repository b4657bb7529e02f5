/*
 * Wraps the language library. Load reads its two counts, checks them and resolves the Unicode and
 * ANSI text loaders. ReadUnicode and ReadAnsi then copy one text through a fixed stack buffer. The
 * loader pointers stay null until Load succeeds, so the readers give nothing before that.
 */
#include "l10n/LanguageLibrary.h"

#include <algorithm>

#include "platform/ComponentLibrary.h"

namespace {

// How many characters the loader really left in the buffer: never more than it may hold, never
// past the first zero, whatever count the loader answered.
template <typename Char>
std::size_t TextLength(const Char* buffer, int answered) {
  // A zero or negative answer from the loader means no text.
  if (answered <= 0) return 0;
  const auto limit =
      static_cast<std::size_t>(std::min(answered, LanguageLibrary::kTextBufferSize - 1));
  // For example, an answer of 300 is capped at 254. An answer of 10 with a zero at position 4
  // gives 4.
  return static_cast<std::size_t>(std::find(buffer, buffer + limit, Char{0}) - buffer);
}

}  // namespace

LanguageLibrary::LanguageLibrary(const QString& designName)
    : library_(std::make_unique<ComponentLibrary>(designName)) {}

LanguageLibrary::~LanguageLibrary() = default;

bool LanguageLibrary::Load() {
  if (!library_->Load()) {
    loadError_ = library_->ErrorString();
    return false;
  }
  // These defaults of 1 stand when a count export is missing.
  std::int8_t languages = 1;
  std::int32_t texts = 1;
  if (auto maxLanguages = library_->ResolveAs<MaxLanguagesFn>(kMaxLanguagesExport)) {
    maxLanguages(&languages);
  }
  if (auto maxStrings = library_->ResolveAs<MaxStringsFn>(kMaxStringsExport)) maxStrings(&texts);
  // The product is taken in 64 bits so large counts cannot overflow before the check: 2 languages
  // of 40000 texts gives 80000, which is refused.
  if (languages < 1 || texts < 1 || std::int64_t{languages} * texts > kMaxStringIds) {
    loadError_ = QStringLiteral("%1 reports %2 languages of %3 texts")
                     .arg(library_->DesignName())
                     .arg(languages)
                     .arg(texts);
    // Unloading on refusal keeps the promise that a failed Load leaves nothing loaded.
    library_->Unload();
    return false;
  }
  languageCount_ = languages;
  textsPerLanguage_ = texts;
  loadStringW_ = library_->ResolveAs<LoadStringWFn>(kLoadStringWExport);
  loadStringA_ = library_->ResolveAs<LoadStringAFn>(kLoadStringAExport);
  loadError_.clear();
  return true;
}

std::optional<std::u16string> LanguageLibrary::ReadUnicode(std::uint32_t id) const {
  if (loadStringW_ == nullptr) return std::nullopt;
  char16_t buffer[kTextBufferSize] = {};
  const int answered = loadStringW_(id, buffer, kTextBufferSize);
  const std::size_t length = TextLength(buffer, answered);
  // An empty text counts as absent, the same as an id the library lacks.
  if (length == 0) return std::nullopt;
  return std::u16string(buffer, length);
}

std::optional<std::string> LanguageLibrary::ReadAnsi(std::uint32_t id) const {
  if (loadStringA_ == nullptr) return std::nullopt;
  char buffer[kTextBufferSize] = {};
  const int answered = loadStringA_(id, buffer, kTextBufferSize);
  const std::size_t length = TextLength(buffer, answered);
  if (length == 0) return std::nullopt;
  return std::string(buffer, length);
}
