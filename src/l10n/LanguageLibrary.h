#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "contracts/LanguagesExports.h"

class ComponentLibrary;

// The language library as the translator reads it: loaded by its design name, its two counts
// read once, and its two text loaders (either may be missing).
//
// The counts come from outside and are checked before any identifier is computed from them: a
// library that reports fewer than one language, fewer than one text per language, or more texts
// in all than a string table has identifiers (languages x texts per language > 65536) is
// refused. It is unloaded and the translator goes on with its built-in texts, as for a missing
// library: with such counts the numbering of its texts means nothing, and the products could
// overflow. A missing count export counts 1.
class LanguageLibrary {
 public:
  static constexpr std::int64_t kMaxStringIds = 65536;
  // One text with its terminating zero: UTF-16 units for the Unicode loader, bytes for the ANSI
  // one; a longer text is cut.
  static constexpr int kTextBufferSize = 255;

  explicit LanguageLibrary(const QString& designName);
  ~LanguageLibrary();
  LanguageLibrary(const LanguageLibrary&) = delete;
  LanguageLibrary& operator=(const LanguageLibrary&) = delete;

  // False, with nothing loaded, when the library cannot be loaded or its counts are refused.
  bool Load();
  QString LoadError() const { return loadError_; }

  int LanguageCount() const { return languageCount_; }
  int TextsPerLanguage() const { return textsPerLanguage_; }
  bool HasUnicodeLoader() const { return loadStringW_ != nullptr; }
  bool HasAnsiLoader() const { return loadStringA_ != nullptr; }

  // Text `id`, at most kTextBufferSize - 1 units or bytes; nothing when the library lacks the
  // text or the loader.
  std::optional<std::u16string> ReadUnicode(std::uint32_t id) const;
  std::optional<std::string> ReadAnsi(std::uint32_t id) const;

 private:
  std::unique_ptr<ComponentLibrary> library_;
  QString loadError_;
  int languageCount_ = 1;
  int textsPerLanguage_ = 1;
  LoadStringWFn loadStringW_ = nullptr;
  LoadStringAFn loadStringA_ = nullptr;
};
