/*
 * Loads the real language library and calls its exported loaders directly. Text ids are numbered
 * in blocks of 1000 per language. Both the wide and the ANSI loader copy at most the buffer size
 * minus one, add a terminator, and return the count copied, or 0 when nothing is copied. Every
 * language must hold exactly the texts the built-in table holds, and its ANSI text must decode
 * back to its wide text.
 */
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "contracts/LanguagesExports.h"
#include "l10n/BuiltinStrings.h"
#include "l10n/texttable/CodePage.h"
#include "platform/ComponentLibrary.h"

namespace {

// Text n of language L has id L * 1000 + n; for example, text 6 of language 1 is id 1006.
constexpr std::uint32_t kTextsPerLanguage = 1000;
constexpr std::uint32_t kItalian = 0;
constexpr std::uint32_t kEnglish = 1;
constexpr std::uint32_t kLanguages = 5;
// Text 2 of each language holds its code page written as decimal digits.
constexpr std::uint32_t kCodePageText = 2;

// The real language library, called through its exports as the translator calls them.
class LanguagesLibrary : public testing::Test {
 protected:
  void SetUp() override {
    // Every export is resolved up front, so a missing one fails in SetUp rather than as a null
    // call inside a test.
    ASSERT_TRUE(library_.Load()) << library_.ErrorString().toStdString();
    loadW_ = library_.ResolveAs<LoadStringWFn>(kLoadStringWExport);
    loadA_ = library_.ResolveAs<LoadStringAFn>(kLoadStringAExport);
    ASSERT_NE(loadW_, nullptr);
    ASSERT_NE(loadA_, nullptr);
  }

  bool Has(std::uint32_t language, std::uint32_t n) {
    char16_t buffer[255];
    // A positive length means the text exists; an empty or missing text both give 0.
    return loadW_(language * kTextsPerLanguage + n, buffer, 255) > 0;
  }

  ComponentLibrary library_{QString::fromLatin1(kLanguagesDesignName)};
  LoadStringWFn loadW_ = nullptr;
  LoadStringAFn loadA_ = nullptr;
};

TEST_F(LanguagesLibrary, ReportsFiveLanguagesOfAThousandTexts) {
  std::int8_t languages = 0;
  std::int32_t texts = 0;
  library_.ResolveAs<MaxLanguagesFn>(kMaxLanguagesExport)(&languages);
  library_.ResolveAs<MaxStringsFn>(kMaxStringsExport)(&texts);
  EXPECT_EQ(languages, kLanguages);
  EXPECT_EQ(texts, 1000);
}

TEST_F(LanguagesLibrary, CopiesLikeTheWindowsLoaders) {
  char16_t wide[255];
  ASSERT_EQ(loadW_(1006, wide, 255), 14);
  EXPECT_EQ(std::u16string(wide), u"VEHICLE SET-UP");
  // A capacity of 5 leaves room for 4 characters plus the terminator.
  EXPECT_EQ(loadW_(1006, wide, 5), 4);
  EXPECT_EQ(std::u16string(wide), u"VEHI");
  EXPECT_EQ(loadW_(1006, wide, 0), 0);
  // Zero capacity and a null buffer both copy nothing and return 0.
  EXPECT_EQ(loadW_(1006, nullptr, 255), 0);
  // Id 5006 would be text 6 of a sixth language, which does not exist.
  EXPECT_EQ(loadW_(kLanguages * kTextsPerLanguage + 6, wide, 255), 0) << "no sixth language";
  EXPECT_EQ(loadW_(0xFFFFFFFFu, wide, 255), 0);

  char ansi[255];
  ASSERT_EQ(loadA_(569, ansi, 255), 46);
  EXPECT_EQ(std::string(ansi), "Questa configurazione \xE8 relativa ad iniettori ");
  // As with the wide loader, a capacity of 4 gives 3 bytes plus the terminator.
  EXPECT_EQ(loadA_(569, ansi, 4), 3);
  EXPECT_EQ(std::string(ansi), "Que");
}

// Every language has every text the built-in Italian table has, and each text survives the trip
// through its language's code page: the ANSI loader loses no character.
TEST_F(LanguagesLibrary, EveryLanguageHasEveryTextAndRoundTripsThroughItsCodePage) {
  const char* expectedCodePages[kLanguages] = {"1252", "1252", "1252", "1250", "1251"};
  for (std::uint32_t language = 0; language < kLanguages; ++language) {
    char codePageText[8];
    // Eight bytes are enough for a code page's digits and the terminator.
    ASSERT_GT(loadA_(language * kTextsPerLanguage + kCodePageText, codePageText, 8), 0);
    EXPECT_STREQ(codePageText, expectedCodePages[language]) << "language " << language;
    const int codePage = std::stoi(codePageText);
    for (std::uint32_t n = 0; n < kTextsPerLanguage; ++n) {
      SCOPED_TRACE(testing::Message() << "language " << language << ", text " << n);
      // The language's text must be present exactly when the built-in table has that id.
      EXPECT_EQ(Has(language, n), BuiltinStrings::Find(n).has_value());
      char16_t wide[1024];
      char ansi[1024];
      const int wideLength = loadW_(language * kTextsPerLanguage + n, wide, 1024);
      const int ansiLength = loadA_(language * kTextsPerLanguage + n, ansi, 1024);
      // Decoding the ANSI bytes with the language's own code page must give back the wide text
      // exactly, so no character was lost in the ANSI version.
      EXPECT_EQ(CodePageToUtf16(codePage, std::string_view(ansi, ansiLength)),
                std::u16string(wide, wideLength));
    }
  }
}

}  // namespace
