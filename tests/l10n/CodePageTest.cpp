/*
 * Checks conversion between UTF-16 and a numbered code page. Encoding must replace each character
 * the code page lacks with a single '?', stop at a byte limit without splitting a multi-byte
 * character, and give an empty result for a code page that cannot be converted. Decoding must mark
 * undefined bytes with '?'.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CodePage.h"

namespace {

struct ToCodePageCase {
  const char* name;
  int codePage;
  std::u16string text;
  // The largest number of bytes the result may hold.
  std::size_t maxBytes;
  std::string bytes;
};

// Lets gtest print a case by its name instead of dumping its raw bytes.
void PrintTo(const ToCodePageCase& c, std::ostream* os) {
  *os << c.name;
}

class CodePageFromUnicode : public testing::TestWithParam<ToCodePageCase> {};

TEST_P(CodePageFromUnicode, GivesTheBytesAControlWouldHold) {
  const ToCodePageCase& c = GetParam();
  EXPECT_EQ(Utf16ToCodePage(c.codePage, c.text, c.maxBytes), c.bytes);
}

// The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageFromUnicode,
    testing::Values(ToCodePageCase{"WesternLatin", 1252, u"Aè€", 254, "A\xE8\x80"},
                    ToCodePageCase{"Cyrillic", 1251, u"Жж", 254, "\xC6\xE6"},
                    ToCodePageCase{"CyrillicInWestern", 1252, u"aЖb", 254, "a?b"},
                    ToCodePageCase{"PairIsOneCharacter", 1252, u"a\U0001F600b", 254, "a?b"},
                    ToCodePageCase{"LoneSurrogate", 1252,
                                   std::u16string(u"a") + char16_t(0xD800) + u"b", 254, "a?b"},
                    ToCodePageCase{"CutAtLimit", 1252, u"abcdef", 4, "abcd"},
                    ToCodePageCase{"NeverHalfACharacter", 932, u"日本", 3, "\x93\xFA"},
                    ToCodePageCase{"UnknownCodePage", 99999, u"abc", 254, ""}),
    [](const testing::TestParamInfo<ToCodePageCase>& info) { return info.param.name; });

TEST(CodePage, ValidOnlyWhenTheCLibraryConvertsIt) {
  for (int codePage : {1250, 1251, 1252, 1253, 932})
    EXPECT_TRUE(IsValidCodePage(codePage)) << codePage;
  // Zero, negative and unknown numbers are all rejected.
  for (int codePage : {0, -1252, 300, 99999}) EXPECT_FALSE(IsValidCodePage(codePage)) << codePage;
}

TEST(CodePage, WidensBytesAndMarksUndefinedOnes) {
  EXPECT_EQ(CodePageToUtf16(1252, "A\xE8\x80"), u"Aè€");
  EXPECT_EQ(CodePageToUtf16(1251, "\xC6"), u"Ж");
  // A byte the code page leaves undefined becomes '?' rather than being dropped.
  EXPECT_EQ(CodePageToUtf16(1252, "a\x81z"), u"a?z");
  EXPECT_EQ(CodePageToUtf16(99999, "abc"), u"");
}

}  // namespace
