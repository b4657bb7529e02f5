/*
 * Checks IniDocument's parsing, lookup and writing rules, and IniText's integer parsing, against
 * fixed texts. Lookups run as a parameterised suite over kOddText, and each case parses it anew
 * and asks for one section and key. Write tests build documents through the Write methods and
 * compare ToBytes byte for byte. Round-trip tests parse that output again to check that values
 * read back unchanged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "persistence/IniDocument.h"
#include "persistence/IniText.h"

namespace {

// One text with every kind of line the reader meets in configuration files and worse.
const QByteArray kOddText =
    "DECRYPTED_MLTP_FILE\r\n"
    "Key=before any section\r\n"
    "[Generale]\r\n"
    "  Nome = Mario Rossi  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"y'\r\n"
    "OneQuote=\"\r\n"
    "Semi=a;b\r\n"
    ";Commented=1\r\n"
    "  ; Indented=2\r\n"
    "NoEquals\r\n"
    "=noname\r\n"
    "Dup=first\r\n"
    "DUP=second\r\n"
    "Empty=\r\n"
    "Tabs\t=\tt\t\r\n"
    "Unix=lf only\n"
    "Bytes=\xE8\x80\x01\r\n"
    "[  Spaced Section ]\r\n"
    "K=1\r\n"
    "[generale]\r\n"
    "Later=in the second copy\r\n"
    "[Open\r\n"
    "Open=inside\r\n"
    "[Sez0000]junk\r\n"
    "Prt0002=Linux";

// A value of std::nullopt means the key must be reported absent, and name also labels the test.
struct LookupCase {
  const char* name;
  const char* section;
  const char* key;
  std::optional<QByteArray> value;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}

class IniLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FollowsThePrivateProfileRules) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(IniDocument::Parse(kOddText).Value(c.section, c.key), c.value);
}

// The last argument names each test after its case, so the names must stay unique and use only
// letters, digits and underscores. The cases show several rules: section and key names match
// regardless of case, and the first key and the first copy of a section win. Lines before any
// section are unreachable, and an unclosed bracket opens no section. Values are trimmed before one
// matching pair of quotes is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniLookup,
    testing::Values(LookupCase{"NamesIgnoreCaseValuesAreTrimmed", "generale", "NOME",
                               "Mario Rossi"},
                    LookupCase{"DoubleQuotesGo", "Generale", "Quoted", "  spaced  "},
                    LookupCase{"SingleQuotesGo", "Generale", "Single", "x"},
                    LookupCase{"UnmatchedQuotesStay", "Generale", "Mixed", "\"y'"},
                    LookupCase{"ALoneQuoteStays", "Generale", "OneQuote", "\""},
                    LookupCase{"SemicolonInsideAValue", "Generale", "Semi", "a;b"},
                    LookupCase{"CommentLine", "Generale", ";Commented", std::nullopt},
                    LookupCase{"CommentedKey", "Generale", "Commented", std::nullopt},
                    LookupCase{"IndentedComment", "Generale", "Indented", std::nullopt},
                    LookupCase{"LineWithoutEquals", "Generale", "NoEquals", std::nullopt},
                    LookupCase{"KeyWithoutName", "Generale", "", std::nullopt},
                    LookupCase{"FirstKeyWins", "Generale", "dup", "first"},
                    LookupCase{"EmptyValueIsPresent", "Generale", "Empty", ""},
                    LookupCase{"TabsAreBlanks", "Generale", "Tabs", "t"},
                    LookupCase{"LfLineEnd", "Generale", "Unix", "lf only"},
                    LookupCase{"BytesPassThrough", "Generale", "Bytes", "\xE8\x80\x01"},
                    LookupCase{"SectionNameTrimmed", "spaced section", "k", "1"},
                    LookupCase{"FirstSectionWins", "Generale", "Later", std::nullopt},
                    LookupCase{"NothingBeforeTheFirstSection", "", "Key", std::nullopt},
                    LookupCase{"UnclosedBracketIsNoSection", "Open", "Open", std::nullopt},
                    LookupCase{"TextAfterTheBracketIgnored", "SEZ0000", "Prt0002", "Linux"},
                    LookupCase{"MissingSection", "Missing", "K", std::nullopt},
                    LookupCase{"MissingKey", "Generale", "Missing", std::nullopt}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

struct IntegerCase {
  const char* text;
  std::int32_t value;
};

// The expected numbers follow a 32-bit accumulator that wraps without clamping. Leading blanks and
// one sign are taken, and digits are read up to the first non-digit. So "4294967297" gives 1 and
// "-2147483649" gives INT32_MAX, "- 5" stops before any digit, and "0x1F" reads only its 0.
TEST(IniInteger, ReadsLikeThePrivateProfileFunctions) {
  const IntegerCase cases[] = {
      {"12", 12},
      {"  12", 12},
      {"\t-3", -3},
      {"+7", 7},
      {"007", 7},
      {"12abc", 12},
      {"1 2", 1},
      {"1e3", 1},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"0x1F", 0},
      {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},
      {"4294967295", -1},
      {"4294967296", 0},
      {"4294967297", 1},
      {"-2147483649", INT32_MAX},
      {"99999999999999999999", 1661992959},
  };
  for (const IntegerCase& c : cases) EXPECT_EQ(IniText::ParseInteger(c.text), c.value) << c.text;
}

// Quotes are stripped before a number is read, and only an absent key yields std::nullopt;
// non-numeric or empty text reads as 0. A boolean is any nonzero integer, so "yes" is false.
// ReadText's size counts a terminator: 10 keeps nine bytes, 1 keeps none, 11 keeps all ten, and 0
// sets no limit.
TEST(IniReads, IntegersBooleansAndTextsAsTheTransferReadsThem) {
  const IniDocument document = IniDocument::Parse(
      "[S]\nInt=\"12\"\nNeg=-40\nJunk=x1\nEmpty=\nOn=1\nOff=0\nTwo=2\nYes=yes\n"
      "Note=0123456789\n");
  EXPECT_EQ(document.ReadInteger("S", "Int"), 12);
  EXPECT_EQ(document.ReadInteger("S", "Neg"), -40);
  EXPECT_EQ(document.ReadInteger("S", "Junk"), 0);
  EXPECT_EQ(document.ReadInteger("S", "Empty"), 0);
  EXPECT_EQ(document.ReadInteger("S", "Absent"), std::nullopt);
  EXPECT_EQ(document.ReadBoolean("S", "On"), true);
  EXPECT_EQ(document.ReadBoolean("S", "Off"), false);
  EXPECT_EQ(document.ReadBoolean("S", "Two"), true);
  EXPECT_EQ(document.ReadBoolean("S", "Yes"), false);
  EXPECT_EQ(document.ReadBoolean("S", "Absent"), std::nullopt);
  EXPECT_EQ(document.ReadText("S", "Note", 0), "0123456789");
  EXPECT_EQ(document.ReadText("S", "Note", 11), "0123456789");
  EXPECT_EQ(document.ReadText("S", "Note", 10), "012345678");
  EXPECT_EQ(document.ReadText("S", "Note", 1), "");
  EXPECT_EQ(document.ReadText("S", "Absent", 10), std::nullopt);
}

// Sections appear in the order they are first written, every line ends in CR LF, keys keep the
// spelling passed in, and booleans are written as 1 and 0.
TEST(IniWrites, NewSectionsGoAtTheEndWithCrLfAndKeysAsSpelt) {
  IniDocument document;
  document.WriteInteger("Generale", "VersioneFile", 1);
  document.WriteText("Generale", "N cilindri", "4");
  document.WriteInteger("Accensione-Cambio", "GiriCambio", -5);
  document.WriteBoolean("Accensione-Cambio", "Sequenziale", true);
  document.WriteBoolean("Accensione-Cambio", "Fase", false);
  EXPECT_EQ(document.ToBytes(),
            "[Generale]\r\nVersioneFile=1\r\nN cilindri=4\r\n"
            "[Accensione-Cambio]\r\nGiriCambio=-5\r\nSequenziale=1\r\nFase=0\r\n");
}

// Writing "a"/"K" replaces the first matching key of the first matching section, [A]'s k=1, using
// the spelling passed in, and leaves the later [a] alone. A new key lands after the section's last
// non-blank line, ahead of the blank line. A new section goes at the end, and every kept line is
// rewritten with CR LF.
TEST(IniWrites, ReplaceTheFirstMatchAndAddAtTheEndOfTheSection) {
  IniDocument document = IniDocument::Parse(
      "DECRYPTED_MLTP_FILE\n  odd line  \n[A]\nk=1\nK=2\n; note\n\n[B]\ny=2\n[a]\nk=3\n");
  document.WriteText("a", "K", "9");
  document.WriteInteger("A", "z", 3);
  document.WriteInteger("C", "w", 4);
  EXPECT_EQ(document.ToBytes(),
            "DECRYPTED_MLTP_FILE\r\n  odd line  \r\n[A]\r\nK=9\r\nK=2\r\n; note\r\nz=3\r\n\r\n"
            "[B]\r\ny=2\r\n[a]\r\nk=3\r\n[C]\r\nw=4\r\n");
  EXPECT_EQ(document.Value("A", "k"), "9");
}

// With no non-blank line in [A], its new key goes straight under the header, ahead of the blank
// line.
TEST(IniWrites, AnEmptySectionTakesItsFirstKeyRightAfterItsName) {
  IniDocument document = IniDocument::Parse("[A]\r\n\r\n[B]\r\n");
  document.WriteText("A", "k", "v");
  document.WriteText("B", "k", "w");
  EXPECT_EQ(document.ToBytes(), "[A]\r\nk=v\r\n\r\n[B]\r\nk=w\r\n");
}

// Each CR and each LF becomes a space, so "\r\n" gives two blanks and the text cannot open a [B]
// section.
TEST(IniWrites, ALineBreakInATextCannotStartANewLine) {
  IniDocument document;
  document.WriteText("A", "Note", "one\r\n[B]\nx=1");
  const IniDocument reread = IniDocument::Parse(document.ToBytes());
  EXPECT_EQ(reread.Value("A", "Note"), "one  [B] x=1");
  EXPECT_EQ(reread.Value("B", "x"), std::nullopt);
}

TEST(IniWrites, WrittenTextReadsBackTheSame) {
  IniDocument document = IniDocument::Parse(kOddText);
  document.WriteText("Nuova", "Descrizione", "Fiat \xE8 ok");
  const IniDocument reread = IniDocument::Parse(document.ToBytes());
  for (const char* key : {"Nome", "Quoted", "Semi", "Dup", "Empty", "Bytes"}) {
    EXPECT_EQ(reread.Value("Generale", key), document.Value("Generale", key)) << key;
  }
  EXPECT_EQ(reread.Value("Nuova", "Descrizione"), "Fiat \xE8 ok");
  EXPECT_EQ(reread.Value("Sez0000", "Prt0002"), "Linux");
  // A reparsed document serialises to the same bytes, so repeated reads and writes do not drift.
  EXPECT_EQ(reread.ToBytes(), document.ToBytes());
}

}  // namespace
