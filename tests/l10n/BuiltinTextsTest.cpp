/*
 * Compares the built-in text table against a list of sample texts, both directly and through a
 * translator with no library loaded. It also checks that the table's first entries describe its
 * own language.
 */
#include <gtest/gtest.h>

#include <QString>

#include "TextTable.h"
#include "l10n/BuiltinStrings.h"
#include "l10n/Translator.h"

namespace {

struct Sample {
  int id;
  const char* text;
};

// The samples come from a generated include file, one id and UTF-8 text per entry.
const Sample kSamples[] = {
#include "builtin_text_samples.inc"
};

TEST(BuiltinTexts, EverySampleComesOutExactly) {
  TTranslator translator;  // no library: the built-in table
  for (const Sample& sample : kSamples) {
    const QString expected = QString::fromUtf8(sample.text);
    EXPECT_EQ(BuiltinStrings::Find(sample.id).value_or("<missing>"), expected) << sample.id;
    EXPECT_EQ(translator.GetString(sample.id), expected) << sample.id;
  }
}

TEST(BuiltinTexts, TableDescribesItsOwnLanguage) {
  const TextTable& table = BuiltinStrings::Table();
  ASSERT_GT(table.Size(), 3u);
  // All ids stay below 1000, so the table fits in one language's block of texts.
  EXPECT_LE(table.Ids().back(), 999u);
  // Ids 0 to 2 hold the language's menu name, its character set and its code page; the
  // translator's defaults of charset 1 and code page 1252 match them.
  EXPECT_EQ(BuiltinStrings::Find(0), "&Italiano");
  EXPECT_EQ(BuiltinStrings::Find(1), "1");
  EXPECT_EQ(BuiltinStrings::Find(2), "1252");
}

}  // namespace
