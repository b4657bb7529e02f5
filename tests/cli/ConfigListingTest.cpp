/*
 * Checks the text listings that show and diff make from parsed configuration files. Bytes are
 * decoded through the Latin1 helper. Only the keys the reads see are listed: the first of
 * duplicate sections and keys, case ignored. Text before a section, ';' comment lines and lines
 * without '=' are skipped. Protected values are replaced by a marker and never printed. Diffs
 * report changed, added and removed keys, and for protected values only whether they differ.
 */
#include <gtest/gtest.h>

#include "cli/ConfigListing.h"

using namespace configcli;

namespace {

// Decoder handed to the listing functions; each byte becomes the character of the same code.
QString Latin1(QByteArrayView bytes) {
  return QString::fromLatin1(bytes.data(), bytes.size());
}

QStringList Show(const char* text) {
  return ShowLines(IniDocument::Parse(text), Latin1);
}

QStringList Diff(const char* a, const char* b) {
  return DiffLines(IniDocument::Parse(a), IniDocument::Parse(b), Latin1);
}

}  // namespace

TEST(ConfigListingTest, ShowListsWhatTheReadsSeeAndHidesProtectedValues) {
  const struct {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"[Generale]\r\nEuro=4\r\nDescrizAuto=\"Panda 1.2\"\r\n",
       {"Generale/Euro = 4", "Generale/DescrizAuto = Panda 1.2"}},
      // The first key and the first section win, whatever their case.
      {"[TPS]\nMin=1\nmin=2\n[tps]\nMax=9\n[Lambda]\nTipo=3\n", {"TPS/Min = 1", "Lambda/Tipo = 3"}},
      // Text before a section, comments and lines without '=' are no keys.
      {"DECRYPTED_MLTP_FILE\r\nStray=1\r\n[A]\r\n;B=2\r\njunk\r\nC=a;b\r\n", {"A/C = a;b"}},
      {"[Sez0000]\r\nPrt0000=v1.2\r\nprt0001=secret\r\nPrt1=shown\r\n",
       {"Sez0000/Prt0000 = (protected value)", "Sez0000/prt0001 = (protected value)",
        "Sez0000/Prt1 = shown"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Show(c.text), c.lines);
  }
}

TEST(ConfigListingTest, DiffNamesChangedAndOneSidedKeysAndNeverAProtectedValue) {
  const struct {
    const char* a;
    const char* b;
    QStringList lines;
  } cases[] = {
      {"[A]\nX=1\nY=2\n", "[a]\ny=2\nx=1\n", {}},
      {"[A]\nX=1\n", "[A]\nX=\"1\"\n", {}},
      {"[A]\nX=1\nY=2\n", "[A]\nX=3\nY=2\n", {"A/X: 1 | 3"}},
      {"[A]\nX=1\n", "[A]\nX=1\n[B]\nZ=5\n", {"B/Z: (absent) | 5"}},
      {"[A]\nX=1\nW=0\n", "[A]\nX=1\n", {"A/W: 0 | (absent)"}},
      // A shadowed duplicate differs from nothing: the reads never see it.
      {"[A]\nX=1\nX=2\n", "[A]\nX=1\n", {}},
      {"[S]\nPrt0001=old\n",
       "[S]\nPrt0001=new\n",
       {"S/Prt0001: (protected value) | (protected value, differs)"}},
      {"[S]\nPrt0001=same\n", "[S]\nPrt0001=same\n", {}},
      {"[S]\nPrt0001=gone\n", "[S]\n", {"S/Prt0001: (protected value) | (absent)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(Diff(c.a, c.b), c.lines);
  }
}
