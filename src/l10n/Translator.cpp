#include "l10n/Translator.h"

#include <QObject>
#include <QVariant>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "l10n/BuiltinStrings.h"
#include "l10n/LanguageLibrary.h"
#include "settings/DecimalText.h"

namespace {

// The Windows font character sets.
constexpr int kAcceptedCharsets[] = {0,   1,   2,   77,  128, 129, 130, 134, 136, 161,
                                     162, 163, 177, 178, 186, 204, 222, 238, 255};
constexpr int kNameText = 0;
constexpr int kCharsetText = 1;
constexpr int kCodePageText = 2;
constexpr int kMaxTextLength = LanguageLibrary::kTextBufferSize - 1;
// Room for any text in any code page: the widest take four bytes for one UTF-16 unit.
constexpr std::size_t kMaxBytesPerUnit = 4;

// The first `length` UTF-16 units of the text, one fewer where the cut would split a pair.
QString Cut(const QString& text, qsizetype length) {
  if (length <= 0 || text.size() <= length) return text;
  if (text[length - 1].isHighSurrogate()) --length;
  return text.left(length);
}

}  // namespace

TTranslator::TTranslator() = default;

TTranslator::~TTranslator() {
  FreeLanguageLibrary();
}

void TTranslator::SetDllName(const QString& name) {
  if (name == dllName_) return;
  dllName_ = name;
  if (IsLibraryLoaded()) LoadLanguageLibrary();
}

// Here the Unicode loader always exists (no "Unicows.dll" is ever needed), so switching the mode
// only chooses the loader that FetchText uses.
void TTranslator::SetUnicodeMode(bool unicode) {
  isUnicode_ = unicode;
}

bool TTranslator::LoadLanguageLibrary() {
  FreeLanguageLibrary();
  if (!dllName_.isEmpty()) {
    auto library = std::make_unique<LanguageLibrary>(dllName_);
    if (library->Load()) {
      languageCount_ = library->LanguageCount();
      textsPerLanguage_ = library->TextsPerLanguage();
      library_ = std::move(library);
    }
  }
  if (linguaCorrente_ >= languageCount_) linguaCorrente_ = languageCount_ - 1;
  return IsLibraryLoaded();
}

void TTranslator::FreeLanguageLibrary() {
  library_.reset();
  languageCount_ = 1;
  textsPerLanguage_ = 1;
}

void TTranslator::SetLinguaCorrente(int language) {
  if (language < 0 || language >= languageCount_) return;
  linguaCorrente_ = language;
  const auto numberOr = [this, language](int text, int current) {
    const auto value = ParseDecimalInt(FetchText(language, text).value_or(QString()));
    return value.value_or(current);
  };
  SetCharset(numberOr(kCharsetText, charset_));
  SetCodePage(numberOr(kCodePageText, codePage_));
}

bool TTranslator::SetCodePage(int codePage) {
  if (!IsValidCodePage(codePage)) return false;
  codePage_ = codePage;
  return true;
}

void TTranslator::SetCharset(int charset) {
  if (std::find(std::begin(kAcceptedCharsets), std::end(kAcceptedCharsets), charset) !=
      std::end(kAcceptedCharsets)) {
    charset_ = charset;
  }
}

// Without a library the built-in table stands in for the program's own string resources, and
// its texts are read as a library's would be. Unicode mode reads Unicode text (from the
// library's ANSI loader when it has no Unicode one); ANSI mode reads text in the code page (the
// Unicode text narrowed to CodePage when the library has no ANSI loader).
std::optional<QString> TTranslator::FetchText(int language, int n) const {
  const std::int64_t id = std::int64_t{language} * textsPerLanguage_ + n;
  if (id < 0 || id > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  const auto stringId = static_cast<std::uint32_t>(id);
  if (!library_) {
    // The built-in table is language 0 alone: a language left over from a freed library does
    // not shift its numbers.
    const auto text = BuiltinStrings::Find(n);
    if (!text) return std::nullopt;
    return isUnicode_ ? Cut(*text, kMaxTextLength) : ThroughCodePage(*text);
  }
  const bool readUnicode = isUnicode_ ? library_->HasUnicodeLoader() : !library_->HasAnsiLoader();
  if (readUnicode) {
    const auto text = library_->ReadUnicode(stringId);
    if (!text) return std::nullopt;
    const QString unicode = QString::fromStdU16String(*text);
    return isUnicode_ ? unicode : ThroughCodePage(unicode);
  }
  const auto bytes = library_->ReadAnsi(stringId);
  if (!bytes) return std::nullopt;
  return QString::fromStdU16String(CodePageToUtf16(codePage_, *bytes));
}

QString TTranslator::ThroughCodePage(const QString& text) const {
  const std::string bytes = Utf16ToCodePage(codePage_, text.toStdU16String(), kMaxTextLength);
  return QString::fromStdU16String(CodePageToUtf16(codePage_, bytes));
}

void TTranslator::SetFontCharset(QObject* fontOwner) const {
  if (fontOwner != nullptr) fontOwner->setProperty(kCharsetProperty, charset_);
}

QString TTranslator::GetString(int n, int maxLength) {
  const auto text = FetchText(linguaCorrente_, n);
  return Cut(text ? *text : DoMissingString(n), maxLength);
}

QString TTranslator::GetString(int n, const QString& defaultText, int maxLength) {
  return Cut(FetchText(linguaCorrente_, n).value_or(defaultText), maxLength);
}

QString TTranslator::GetStringCP(int n, QObject* fontOwner) {
  SetFontCharset(fontOwner);
  const auto text = FetchText(linguaCorrente_, n);
  return ThroughCodePage(text ? *text : DoMissingString(n));
}

QString TTranslator::GetStringCP(int n, const QString& defaultText, QObject* fontOwner) {
  SetFontCharset(fontOwner);
  const auto text = FetchText(linguaCorrente_, n);
  return text ? ThroughCodePage(*text) : defaultText;
}

QString TTranslator::GetFirstString(int language) {
  if (language < 0 || language >= languageCount_) return DoMissingString(kNameText);
  const auto text = FetchText(language, kNameText);
  return text ? *text : DoMissingString(kNameText);
}

QString TTranslator::GetFirstStringCP(int language, QObject* fontOwner) {
  if (language >= 0 && language < languageCount_) SetFontCharset(fontOwner);
  return ThroughCodePage(GetFirstString(language));
}

QString TTranslator::DoMissingString(int n) {
  QString text;
  if (OnMissingString) OnMissingString(this, n, text);
  return text;
}

QByteArray TTranslator::ToCodePage(const QString& text) const {
  const std::u16string units = text.toStdU16String();
  return QByteArray::fromStdString(
      Utf16ToCodePage(codePage_, units, units.size() * kMaxBytesPerUnit));
}

QString TTranslator::FromCodePage(const QByteArray& bytes) const {
  return QString::fromStdU16String(CodePageToUtf16(
      codePage_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}
