/*
 * Checks TTranslator, which numbers texts in blocks per language and reads them from a language
 * library, or from the built-in Italian table when no library is loaded. It covers cutting texts
 * to a length, taking the charset and code page from texts 1 and 2 of the chosen language, ANSI
 * mode, the OnMissingString event and default texts, and reloading or freeing the library. Test
 * libraries built for this suite cover a sample library, one with absurd counts taken from
 * environment variables, and one without the count exports.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QVariant>
#include <limits>
#include <ostream>

#include "l10n/BuiltinStrings.h"
#include "l10n/Translator.h"

namespace {

// Builds the path lib<name>.so inside the directory of test libraries.
QString TestLibrary(const char* name) {
  return QStringLiteral(ECU_TESTLIBS_DIR "/lib%1.so").arg(QLatin1String(name));
}

// GetStringCP and GetFirstStringCP record a charset on the object passed to them; this reads it
// back.
int CharsetOf(const QObject& fontOwner) {
  return fontOwner.property(TTranslator::kCharsetProperty).toInt();
}

// A number the built-in table lacks.
int MissingBuiltinId() {
  // Starts at 3 because ids 0 to 2 hold the language's own description. It returns the first id
  // the built-in table lacks, which the table's ids staying below 1000 guarantees.
  for (int id = 3;; ++id) {
    if (!BuiltinStrings::Find(id)) return id;
  }
}

// With the sample library: three languages of 900 texts (tests/l10n/testlibs/SampleLanguages.cpp).
class TranslatorSample : public testing::Test {
 protected:
  void SetUp() override {
    translator_.SetDllName(TestLibrary("test_lang_sample"));
    ASSERT_TRUE(translator_.LoadLanguageLibrary());
  }
  TTranslator translator_;
};

TEST_F(TranslatorSample, NumbersTextsByLanguageBlocks) {
  EXPECT_EQ(translator_.LanguageCount(), 3);
  EXPECT_EQ(translator_.TextsPerLanguage(), 900);
  translator_.SetLinguaCorrente(1);
  // Language 1 of 900 texts turns id 512 into library id 1 * 900 + 512 = 1412.
  EXPECT_EQ(translator_.GetString(512), "Text 1412");
  // GetFirstString(n) reads text 0 of language n, whichever language is current.
  EXPECT_EQ(translator_.GetFirstString(2), "&Terza");
  EXPECT_EQ(translator_.GetFirstString(0), "&Zero");
}

TEST_F(TranslatorSample, CutsToTheLengthAskedAndToTheTextBuffer) {
  translator_.SetLinguaCorrente(1);
  EXPECT_EQ(translator_.GetString(6, 5), "Приве");
  // A length of 0 means no cut, and a length above the text's own leaves it whole.
  EXPECT_EQ(translator_.GetString(6, 0), "Привет, мир!");
  EXPECT_EQ(translator_.GetString(6, 40), "Привет, мир!");
  // The default text is cut to the requested length as well.
  EXPECT_EQ(translator_.GetString(850, "Valore predefinito", 6), "Valore");
  // Text 7 comes out as 254 characters through both getters.
  EXPECT_EQ(translator_.GetString(7), QString(254, u'Ж'));
  EXPECT_EQ(translator_.GetStringCP(7), QString(254, u'Ж'));
}

TEST_F(TranslatorSample, LanguageSwitchTakesCharsetAndCodePageFromItsTexts) {
  QObject label;
  translator_.SetLinguaCorrente(1);
  EXPECT_EQ(translator_.Charset(), 204);
  EXPECT_EQ(translator_.CodePage(), 1251);
  EXPECT_EQ(translator_.GetStringCP(6, &label), "Привет, мир!");
  EXPECT_EQ(CharsetOf(label), 204);

  // When the new language's texts are not valid values, the charset and code page from language 1
  // stay in force while the language still changes.
  translator_.SetLinguaCorrente(2);  // "300" is no character set, "abc" no code page
  EXPECT_EQ(translator_.LinguaCorrente(), 2);
  EXPECT_EQ(translator_.Charset(), 204);
  EXPECT_EQ(translator_.CodePage(), 1251);

  translator_.SetLinguaCorrente(1);
  // An explicit code page affects only GetStringCP. GetString keeps giving the Unicode text, as
  // the next check shows.
  ASSERT_TRUE(translator_.SetCodePage(1252));
  EXPECT_EQ(translator_.GetStringCP(6),
            "??????, ???"
            "!")
      << "the code page cannot carry Cyrillic";
  EXPECT_EQ(translator_.GetString(6), "Привет, мир!");
}

TEST_F(TranslatorSample, OutOfRangeLanguageIsIgnored) {
  translator_.SetLinguaCorrente(1);
  // Languages past the last (3 of a count of 3), negative ones and large ones leave the current
  // language and charset unchanged.
  for (int language : {3, -1, 127}) {
    translator_.SetLinguaCorrente(language);
    EXPECT_EQ(translator_.LinguaCorrente(), 1);
    EXPECT_EQ(translator_.Charset(), 204);
  }
  QObject label;
  label.setProperty(TTranslator::kCharsetProperty, 77);
  int asked = -1;
  translator_.OnMissingString = [&asked](TTranslator*, int id, QString& text) {
    asked = id;
    text = "?lingua";
  };
  // An out-of-range language has no text 0 to read, so the event is asked for id 0 and the label's
  // charset is left untouched.
  EXPECT_EQ(translator_.GetFirstStringCP(3, &label), "?lingua");
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(CharsetOf(label), 77) << "no character set for a language out of range";
  EXPECT_EQ(translator_.GetFirstStringCP(1, &label), "&Русский");
  EXPECT_EQ(CharsetOf(label), 204);
}

TEST_F(TranslatorSample, MissingTextsComeFromTheEventOrTheDefaultNeverFromBuiltIns) {
  QList<int> asked;
  translator_.OnMissingString = [&asked](TTranslator*, int id, QString& text) {
    asked << id;
    text = QStringLiteral("missing %1").arg(id);
  };
  // Id 838 of language 0 is missing from the library. The built-in table is not used while a
  // library is loaded, even though it has 38.
  EXPECT_EQ(translator_.GetString(838), "missing 838") << "the built-in table has 38";
  EXPECT_EQ(translator_.GetStringCP(838), "missing 838");
  EXPECT_EQ(translator_.GetStringCP(838, "Impossibile connettersi."), "Impossibile connettersi.");
  EXPECT_EQ(translator_.GetString(-1), "missing -1");
  // Only three events are recorded: when a default text is passed, that default is returned and
  // the event is not raised.
  EXPECT_EQ(asked, QList<int>({838, 838, -1}));
}

TEST_F(TranslatorSample, AnsiModeReadsTheCodePageText) {
  translator_.SetLinguaCorrente(1);
  translator_.SetUnicodeMode(false);
  EXPECT_FALSE(translator_.IsUnicode());
  EXPECT_EQ(translator_.GetString(6), "Привет, мир!");
  // In ANSI mode, texts are read through the code page loader and decoded, and they match the
  // Unicode ones.
  EXPECT_EQ(translator_.GetString(512), "Text 1412");
}

TEST_F(TranslatorSample, KeptTextsAreBytesInTheCurrentLanguagesCodePage) {
  const struct {
    int language;
    const char16_t* text;
    QByteArray bytes;
    const char16_t* readBack;
  } cases[] = {
      {0, u"Perché 5€", "Perch\xE9 5\x80", u"Perché 5€"},
      {1, u"Жигули №5", "\xC6\xE8\xE3\xF3\xEB\xE8 \xB9\x35", u"Жигули №5"},
      {1, u"Perché", "Perch?", u"Perch?"},  // code page 1251 has no é
      {0, u"Жи", "??", u"??"},
  };
  for (const auto& c : cases) {
    translator_.SetLinguaCorrente(c.language);
    const QString text = QString::fromStdU16String(c.text);
    EXPECT_EQ(translator_.ToCodePage(text), c.bytes) << text.toStdString();
    EXPECT_EQ(translator_.FromCodePage(c.bytes), QString::fromStdU16String(c.readBack));
  }
}

TEST_F(TranslatorSample, ReloadKeepsTheLanguageUnlessBeyondTheNewCount) {
  translator_.SetLinguaCorrente(2);
  // Setting the same name again does not reload, so the language is kept.
  translator_.SetDllName(TestLibrary("test_lang_sample"));  // same name: no reload
  EXPECT_EQ(translator_.LinguaCorrente(), 2);
  translator_.SetDllName(QStringLiteral("Languages.dll"));
  ASSERT_TRUE(translator_.IsLibraryLoaded());
  EXPECT_EQ(translator_.LanguageCount(), 5);
  EXPECT_EQ(translator_.LinguaCorrente(), 2);
  translator_.SetLinguaCorrente(4);
  translator_.SetDllName(TestLibrary("test_lang_sample"));  // three languages
  // With 3 languages, the language chosen before (4) is beyond the new count, and the language
  // ends on 2, the last of the three.
  EXPECT_EQ(translator_.LinguaCorrente(), 2);
  translator_.SetDllName(QStringLiteral("Nonexistent.dll"));
  EXPECT_FALSE(translator_.IsLibraryLoaded());
  // When loading fails, the translator falls back to language 0.
  EXPECT_EQ(translator_.LinguaCorrente(), 0);
}

TEST_F(TranslatorSample, AfterFreeingTheTextsAreTheBuiltInOnes) {
  translator_.SetLinguaCorrente(2);
  translator_.FreeLanguageLibrary();
  // After the library is freed, the counts drop to 1 and 1, and ids are read from the built-in
  // table.
  EXPECT_EQ(translator_.LanguageCount(), 1);
  EXPECT_EQ(translator_.TextsPerLanguage(), 1);
  EXPECT_EQ(translator_.GetString(38), "Impossibile connettersi.");
}

TEST(TranslatorWithoutLibrary, ReadsTheBuiltInItalianTable) {
  TTranslator translator;
  translator.SetDllName(QStringLiteral("Nonexistent.dll"));
  EXPECT_FALSE(translator.LoadLanguageLibrary());
  EXPECT_EQ(translator.LanguageCount(), 1);
  QObject label;
  EXPECT_EQ(translator.GetStringCP(38, &label), "Impossibile connettersi.");
  // The built-in table's charset text (id 1) sets the label to 1.
  EXPECT_EQ(CharsetOf(label), 1);
  EXPECT_EQ(translator.GetFirstString(0), "&Italiano");
  const int missing = MissingBuiltinId();
  EXPECT_EQ(translator.GetStringCP(missing, "Testo di riserva", &label), "Testo di riserva");
  // A missing built-in id with no default text and no event gives an empty string, as does the
  // smallest int.
  EXPECT_EQ(translator.GetString(missing), "");
  EXPECT_EQ(translator.GetString(std::numeric_limits<int>::min()), "");
  translator.SetUnicodeMode(false);
  EXPECT_EQ(translator.GetString(507),
            "La centralina è disconnessa perchè non risponde correttamente, errore");
}

TEST(TranslatorSettings, AcceptsOnlyKnownCharsetsAndConvertibleCodePages) {
  TTranslator translator;
  EXPECT_EQ(translator.Charset(), 1);
  EXPECT_EQ(translator.CodePage(), 1252);
  // These charset values are kept as given.
  for (int charset : {0, 2, 77, 128, 136, 161, 186, 204, 238, 255}) {
    translator.SetCharset(charset);
    EXPECT_EQ(translator.Charset(), charset);
  }
  for (int charset : {3, 300, -1, 256, 1251}) {
    translator.SetCharset(charset);
    // Any other value, including a code page number passed by mistake, becomes 255.
    EXPECT_EQ(translator.Charset(), 255) << charset;
  }
  EXPECT_TRUE(translator.SetCodePage(1251));
  for (int codePage : {300, 0, -1, 99999}) {
    // A code page that is refused leaves the previous one (1251) in force.
    EXPECT_FALSE(translator.SetCodePage(codePage)) << codePage;
    EXPECT_EQ(translator.CodePage(), 1251);
  }
}

TEST(TranslatorRealLibrary, GivesTheTextsOfEveryLanguageInItsCodePage) {
  TTranslator translator;
  translator.SetDllName(QStringLiteral("Languages.dll"));
  ASSERT_TRUE(translator.LoadLanguageLibrary());
  EXPECT_EQ(translator.LanguageCount(), 5);
  EXPECT_EQ(translator.TextsPerLanguage(), 1000);
  EXPECT_EQ(translator.GetFirstString(0), "&Italiano");
  EXPECT_EQ(translator.GetFirstString(1), "&English");
  EXPECT_EQ(translator.GetFirstString(4), QString::fromUtf8("&Русский"));
  translator.SetLinguaCorrente(4);
  EXPECT_EQ(translator.Charset(), 204);
  EXPECT_EQ(translator.CodePage(), 1251);
  translator.SetUnicodeMode(false);
  // In ANSI mode on language 4, the code page text decoded through 1251 must equal the Unicode
  // text.
  EXPECT_EQ(translator.GetStringCP(6), translator.GetString(6));  // through code page 1251
  translator.SetUnicodeMode(true);
  translator.SetLinguaCorrente(1);
  EXPECT_EQ(translator.GetString(6), "VEHICLE SET-UP");
  EXPECT_EQ(translator.Charset(), 1);
  EXPECT_EQ(translator.CodePage(), 1252);
  translator.SetLinguaCorrente(0);
  translator.SetUnicodeMode(false);
  EXPECT_EQ(translator.GetStringCP(569), "Questa configurazione è relativa ad iniettori ");
}

// A null count leaves its environment variable unset.
struct CountsCase {
  const char* name;
  const char* languages;
  const char* texts;
  bool accepted;
};

void PrintTo(const CountsCase& c, std::ostream* os) {
  *os << c.name;
}

class TranslatorCounts : public testing::TestWithParam<CountsCase> {
 protected:
  // The variables are removed after each case so that they cannot change what the next case's
  // library reports.
  void TearDown() override {
    qunsetenv("ECU_TEST_LANGUAGES");
    qunsetenv("ECU_TEST_TEXTS");
  }
};

TEST_P(TranslatorCounts, AbsurdCountsRefuseTheLibrary) {
  const CountsCase& c = GetParam();
  if (c.languages != nullptr) qputenv("ECU_TEST_LANGUAGES", c.languages);
  if (c.texts != nullptr) qputenv("ECU_TEST_TEXTS", c.texts);
  TTranslator translator;
  translator.SetDllName(TestLibrary("test_lang_absurd"));
  EXPECT_EQ(translator.LoadLanguageLibrary(), c.accepted);
  if (c.accepted) {
    // The loader claims 100000 characters; only what it wrote is taken.
    EXPECT_EQ(translator.GetString(38), "absurd 38");
    translator.SetLinguaCorrente(translator.LanguageCount() - 1);
    // The id is worked out in qint64 because languages times texts can pass the int range. For
    // ManyLanguages it is 126 * 516 + 38 = 65054.
    const qint64 id = qint64(translator.LanguageCount() - 1) * translator.TextsPerLanguage() + 38;
    EXPECT_EQ(translator.GetString(38), QStringLiteral("absurd %1").arg(id));
    // Even the largest int id still reaches the library once the library is accepted.
    EXPECT_EQ(translator.GetString(std::numeric_limits<int>::max()).left(7), "absurd ");
  } else {
    EXPECT_EQ(translator.LanguageCount(), 1);
    EXPECT_EQ(translator.TextsPerLanguage(), 1);
    EXPECT_EQ(translator.GetString(38), "Impossibile connettersi.");
  }
}

// Limits seen in the cases: 2 * 32768 = 65536 and 127 * 516 = 65532 are accepted, 2 * 32769 =
// 65538 is refused, and 127 * 2147483647 overflows an int.
INSTANTIATE_TEST_SUITE_P(
    Counts, TranslatorCounts,
    testing::Values(CountsCase{"NegativeLanguagesHugeTexts", nullptr, nullptr, false},
                    CountsCase{"NoLanguage", "0", "1000", false},
                    CountsCase{"NoText", "2", "0", false},
                    CountsCase{"NegativeTexts", "2", "-7", false},
                    CountsCase{"ProductOverflows", "127", "2147483647", false},
                    CountsCase{"ProductPastTheIdentifiers", "2", "32769", false},
                    CountsCase{"ProductAtTheIdentifiers", "2", "32768", true},
                    CountsCase{"ManyLanguages", "127", "516", true}),
    [](const testing::TestParamInfo<CountsCase>& info) { return info.param.name; });

// Without the count exports, the library counts as 1 language of 1 text and is still accepted.
TEST(TranslatorMissingExports, CountsOneAndReadsTheAnsiLoader) {
  TTranslator translator;
  translator.SetDllName(TestLibrary("test_lang_missing"));
  ASSERT_TRUE(translator.LoadLanguageLibrary());
  EXPECT_EQ(translator.LanguageCount(), 1);
  EXPECT_EQ(translator.TextsPerLanguage(), 1);
  EXPECT_EQ(translator.GetFirstString(0), "&Solò");
  // While any library is loaded, built-in texts are not used; a missing text falls back only to a
  // default text when one is given.
  EXPECT_EQ(translator.GetString(38), "") << "no built-in text while a library is loaded";
  EXPECT_EQ(translator.GetStringCP(38, "Impossibile connettersi."), "Impossibile connettersi.");
}

}  // namespace
