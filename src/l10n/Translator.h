#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class LanguageLibrary;
class QObject;

// Hands out the program's texts by number in the current language: from the language library
// (DllName) when one is loaded, otherwise from the built-in Italian table as language 0 with one
// text per language. Text n of language L is the string identifier L x TextsPerLanguage() + n;
// within a language text 0 is its name, text 1 its font character set, text 2 its code page.
//
// The ...CP getters give a text as a window control shows it: converted to the current code page
// and back, so that a character the code page cannot carry reads '?'. Qt fonts have no
// character set, so they set the current one as the int property "Charset" of the object given
// as font owner; the windows read it from there.
//
// User-interface thread only.
class TTranslator {
 public:
  static constexpr const char* kCharsetProperty = "Charset";
  static constexpr int kDefaultCodePage = 1252;
  static constexpr int kDefaultCharset = 1;

  using MissingStringHandler =
      std::function<void(TTranslator* sender, int stringId, QString& defaultString)>;

  TTranslator();
  ~TTranslator();  // FreeLanguageLibrary
  TTranslator(const TTranslator&) = delete;
  TTranslator& operator=(const TTranslator&) = delete;

  QString DllName() const { return dllName_; }
  // Stores a different name and, while a library is loaded, loads the new one.
  void SetDllName(const QString& name);

  bool IsUnicode() const { return isUnicode_; }
  // true: texts are read with the library's Unicode loader (the ANSI one when it has none);
  // false: with its ANSI loader, in the code page of its language, widened with CodePage().
  void SetUnicodeMode(bool unicode);

  // Asked for a text that is missing; may fill in the text it is given (empty).
  MissingStringHandler OnMissingString;
  // The design's export of window texts to StrFile; the program never exports, nothing reads them.
  bool ExportToStrFile = false;
  QString StrFile;

  // Frees the current library and loads DllName; true when it is loaded. A missing library, or
  // one whose counts are refused (LanguageLibrary), leaves one language of one text: the
  // built-in table. The current language is kept unless it is beyond the new count.
  bool LoadLanguageLibrary();
  // Unloads the library; the counts return to 1.
  void FreeLanguageLibrary();
  bool IsLibraryLoaded() const { return library_ != nullptr; }

  int LanguageCount() const { return languageCount_; }
  int TextsPerLanguage() const { return textsPerLanguage_; }

  int LinguaCorrente() const { return linguaCorrente_; }
  // Ignored unless 0 <= language < LanguageCount(). Then takes the character set and code page
  // from texts 1 and 2 of that language, each kept as it was when its text is not an acceptable
  // number.
  void SetLinguaCorrente(int language);

  int CodePage() const { return codePage_; }
  // Stores the code page when the C library can convert it ("CP<n>" in iconv); reports that.
  bool SetCodePage(int codePage);

  int Charset() const { return charset_; }
  // Stores the value when it is one of the Windows font character sets.
  void SetCharset(int charset);

  // Text n of the current language; DoMissingString(n) when missing. With maxLength > 0 the
  // result is cut to its first maxLength characters.
  QString GetString(int n, int maxLength = 0);
  // The same, but a missing text gives defaultText (no event).
  QString GetString(int n, const QString& defaultText, int maxLength = 0);

  // Sets fontOwner's "Charset" (when given), then text n through the code page;
  // DoMissingString(n) through the code page when missing.
  QString GetStringCP(int n, QObject* fontOwner = nullptr);
  // The same, but a missing text gives defaultText as it is.
  QString GetStringCP(int n, const QString& defaultText, QObject* fontOwner = nullptr);

  // Text 0 (the name) of that language; DoMissingString(0) when the language is out of range or
  // the text is missing.
  QString GetFirstString(int language);
  // The same through the code page; fontOwner's "Charset" is set only for a language in range.
  QString GetFirstStringCP(int language, QObject* fontOwner = nullptr);

  // An empty text, handed to OnMissingString when assigned.
  QString DoMissingString(int n);

  // The one way between the texts the program keeps as bytes, one byte per character (the
  // configuration title and the unit's serial number in the parameter image, the texts of
  // configuration files), and the text a window shows or a user types. Such bytes are what a
  // window control takes, so they are in the current code page, the one GetStringCP texts are
  // in: a title reads the same wherever it is typed, stored, written to a file or shown beside
  // them. A character the code page cannot carry becomes '?'.
  QByteArray ToCodePage(const QString& text) const;
  QString FromCodePage(const QByteArray& bytes) const;

 private:
  std::optional<QString> FetchText(int language, int n) const;
  QString ThroughCodePage(const QString& text) const;
  void SetFontCharset(QObject* fontOwner) const;

  QString dllName_;
  bool isUnicode_ = true;
  std::unique_ptr<LanguageLibrary> library_;
  int linguaCorrente_ = 0;
  int codePage_ = kDefaultCodePage;
  int charset_ = kDefaultCharset;
  int languageCount_ = 1;
  int textsPerLanguage_ = 1;
};
