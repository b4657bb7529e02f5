#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "contracts/LanguagesExports.h"
#include "l10n/BuiltinStrings.h"
#include "platform/ComponentLibrary.h"

namespace {

constexpr std::uint32_t kTextsPerLanguage = 1000;
constexpr std::uint32_t kItalian = 0;
constexpr std::uint32_t kEnglish = 1;

// The real language library, called through its exports as the translator calls them.
class LanguagesLibrary : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.Load()) << library_.ErrorString().toStdString();
    loadW_ = library_.ResolveAs<LoadStringWFn>(kLoadStringWExport);
    loadA_ = library_.ResolveAs<LoadStringAFn>(kLoadStringAExport);
    ASSERT_NE(loadW_, nullptr);
    ASSERT_NE(loadA_, nullptr);
  }

  bool Has(std::uint32_t language, std::uint32_t n) {
    char16_t buffer[255];
    return loadW_(language * kTextsPerLanguage + n, buffer, 255) > 0;
  }

  ComponentLibrary library_{QString::fromLatin1(kLanguagesDesignName)};
  LoadStringWFn loadW_ = nullptr;
  LoadStringAFn loadA_ = nullptr;
};

TEST_F(LanguagesLibrary, ReportsTwoLanguagesOfAThousandTexts) {
  std::int8_t languages = 0;
  std::int32_t texts = 0;
  library_.ResolveAs<MaxLanguagesFn>(kMaxLanguagesExport)(&languages);
  library_.ResolveAs<MaxStringsFn>(kMaxStringsExport)(&texts);
  EXPECT_EQ(languages, 2);
  EXPECT_EQ(texts, 1000);
}

TEST_F(LanguagesLibrary, CopiesLikeTheWindowsLoaders) {
  char16_t wide[255];
  ASSERT_EQ(loadW_(1006, wide, 255), 14);
  EXPECT_EQ(std::u16string(wide), u"VEHICLE SET-UP");
  EXPECT_EQ(loadW_(1006, wide, 5), 4);
  EXPECT_EQ(std::u16string(wide), u"VEHI");
  EXPECT_EQ(loadW_(1006, wide, 0), 0);
  EXPECT_EQ(loadW_(1006, nullptr, 255), 0);
  EXPECT_EQ(loadW_(2006, wide, 255), 0) << "no third language";
  EXPECT_EQ(loadW_(0xFFFFFFFFu, wide, 255), 0);

  char ansi[255];
  ASSERT_EQ(loadA_(569, ansi, 255), 46);
  EXPECT_EQ(std::string(ansi), "Questa configurazione \xE8 relativa ad iniettori ");
  EXPECT_EQ(loadA_(569, ansi, 4), 3);
  EXPECT_EQ(std::string(ansi), "Que");
}

TEST_F(LanguagesLibrary, ItalianIsTheBuiltInTableAndEnglishHasTheSameTexts) {
  for (std::uint32_t n = 0; n < kTextsPerLanguage; ++n) {
    EXPECT_EQ(Has(kItalian, n), BuiltinStrings::Find(n).has_value()) << "Italian text " << n;
    EXPECT_EQ(Has(kEnglish, n), Has(kItalian, n)) << "English text " << n;
  }
}

}  // namespace
