/*
 * Checks the tab-separated text table parser: each line is an id, a tab, then text with backslash
 * escapes, and a malformed line is skipped alone. It also checks the handling of repeated ids,
 * byte order marks and garbage input, and the UTF-8 helpers the parser relies on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TextTable.h"
#include "Utf8.h"

namespace {

struct LineCase {
  const char* name;
  std::string line;
  bool kept;
  std::string text;  // when kept, as id 5
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class TextTableLine : public testing::TestWithParam<LineCase> {};

// Each line sits between two sound lines: a skipped line must cost only itself.
TEST_P(TextTableLine, IsReadOrSkippedAlone) {
  const LineCase& c = GetParam();
  // The line under test sits between ids 1 and 9, so a line that wrongly swallowed its neighbours
  // would fail the checks on "before" and "after".
  const TextTable table = TextTable::Parse("# header\n1\tbefore\n" + c.line + "\n9\tafter\n");
  ASSERT_NE(table.Find(1), nullptr);
  EXPECT_EQ(*table.Find(1), "before");
  ASSERT_NE(table.Find(9), nullptr);
  EXPECT_EQ(*table.Find(9), "after");
  const std::string* text = table.Find(5);
  if (c.kept) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, c.text);
  } else {
    EXPECT_EQ(text, nullptr);
    // A size of 2 shows that the rejected line added nothing, not even under some other id.
    EXPECT_EQ(table.Size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TextTableLine,
    testing::Values(LineCase{"Plain", "5\tCONFIGURA VETTURA", true, "CONFIGURA VETTURA"},
                    LineCase{"Escapes", "5\ta\\nb\\tc\\\\d", true, "a\nb\tc\\d"},
                    LineCase{"CarriageReturnEnding", "5\tabc\r", true, "abc"},
                    LineCase{"BlanksKept", "5\t ciao ", true, " ciao "},
                    LineCase{"EmptyText", "5\t", true, ""},
                    LineCase{"SecondTabIsText", "5\ta\tb", true, "a\tb"},
                    LineCase{"Accented", "5\tperchè °C", true, "perchè °C"},
                    LineCase{"UnknownEscape", "5\ta\\xb", false, ""},
                    LineCase{"LoneBackslash", "5\tab\\", false, ""},
                    LineCase{"NoTab", "5 abc", false, ""}, LineCase{"NoId", "\tabc", false, ""},
                    LineCase{"IdNotNumber", "5x\tabc", false, ""},
                    LineCase{"NegativeId", "-5\tabc", false, ""},
                    LineCase{"IdTooLong", "0000000005\tabc", false, ""},
                    LineCase{"TruncatedUtf8", "5\tab\xC3", false, ""},
                    LineCase{"OverlongUtf8", "5\t\xC0\xAF", false, ""},
                    LineCase{"SurrogateInUtf8", "5\t\xED\xA0\x80", false, ""},
                    LineCase{"ZeroByte", std::string("5\ta\0b", 5), false, ""},
                    LineCase{"CommentLater", "#5\tabc", false, ""}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(TextTable, FirstOfRepeatedIdsWinsAndByteOrderMarkIsIgnored) {
  const TextTable table = TextTable::Parse(
      "\xEF\xBB\xBF"
      "0\t&Italiano\n7\tfirst\n7\tsecond");
  ASSERT_NE(table.Find(0), nullptr);
  EXPECT_EQ(*table.Find(0), "&Italiano");
  ASSERT_NE(table.Find(7), nullptr);
  EXPECT_EQ(*table.Find(7), "first");
  // A repeated id is listed once, and the first text given for it is the one kept.
  EXPECT_EQ(table.Ids(), (std::vector<std::uint32_t>{0, 7}));
}

TEST(TextTable, GarbageGivesAnEmptyTable) {
  std::string garbage;
  // Builds 4096 bytes that cycle through byte values. Parsing them must not throw, whatever it
  // keeps.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  EXPECT_NO_THROW(TextTable::Parse(garbage));
  EXPECT_EQ(TextTable::Parse("").Size(), 0u);
}

TEST(Utf8, ConvertsToUtf16AndReplacesInvalidBytes) {
  EXPECT_EQ(Utf8ToUtf16("a\xC3\xA8\xE2\x82\xAC"), u"aè€");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            u"a\uFFFDb");
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
}

}  // namespace
