/*
 * Checks that the pass-phrase scrambler and descrambler undo each other byte for byte. The body is
 * as long as the text, plus two bytes for each line end met in chained mode. A "Prt0" marker
 * switches chained mode on, and it lasts until the next CR LF. Both sides are built from an
 * MltpState that ForPassPhrase makes, and both are fed in pieces. What they carry between Feed
 * calls must make any chunking give the same bytes as one call. Simple mode's key byte is also
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <ostream>

#include "persistence/MltpDescrambler.h"
#include "persistence/MltpScrambler.h"

namespace {

const QByteArray kPassWithHighBytes = "Pw\xC3x9";

// Dereferences the optional that ForPassPhrase returns, which holds only because the phrase is not
// empty (see AnEmptyPassPhraseKeysNothing).
QByteArray ScrambleAll(const QByteArray& plain) {
  QByteArray out;
  MltpScrambler(*MltpState::ForPassPhrase(kPassWithHighBytes)).Feed(plain, out);
  return out;
}

QByteArray DescrambleAll(const QByteArray& body) {
  QByteArray out;
  MltpDescrambler(*MltpState::ForPassPhrase(kPassWithHighBytes)).Feed(body, out);
  return out;
}

struct ScrambleCase {
  const char* name;
  QByteArray plain;
  qsizetype growth;  // two bytes per line end met in chained mode
};

void PrintTo(const ScrambleCase& c, std::ostream* os) {
  *os << c.name;
}

class MltpRoundTrip : public testing::TestWithParam<ScrambleCase> {};

TEST_P(MltpRoundTrip, DescramblingReturnsThePlainTextAndTheBodyGrowsPerChainedLineEnd) {
  const ScrambleCase& c = GetParam();
  const QByteArray body = ScrambleAll(c.plain);
  EXPECT_EQ(body.size(), c.plain.size() + c.growth);
  EXPECT_EQ(DescrambleAll(body), c.plain);
}

TEST_P(MltpRoundTrip, ChunkBoundariesDoNotChangeTheBytes) {
  const ScrambleCase& c = GetParam();
  const QByteArray whole = ScrambleAll(c.plain);
  // Sizes 1, 2, 3 and 7 split the "Prt0" marker and the CR LF pair across Feed calls, so a side
  // that lost a partial match between calls would give a different body.
  for (qsizetype chunk : {1, 2, 3, 7}) {
    MltpScrambler scrambler(*MltpState::ForPassPhrase(kPassWithHighBytes));
    MltpDescrambler descrambler(*MltpState::ForPassPhrase(kPassWithHighBytes));
    QByteArray body;
    QByteArray plain;
    for (qsizetype at = 0; at < c.plain.size(); at += chunk) {
      scrambler.Feed(QByteArrayView(c.plain).sliced(at, qMin(chunk, c.plain.size() - at)), body);
    }
    for (qsizetype at = 0; at < body.size(); at += chunk) {
      descrambler.Feed(QByteArrayView(body).sliced(at, qMin(chunk, body.size() - at)), plain);
    }
    EXPECT_EQ(body, whole) << "chunk " << chunk;
    EXPECT_EQ(plain, c.plain) << "chunk " << chunk;
  }
}

// Growth worked out: "Prt0001=1\r\nPrt0002=2\r\nX=3\r\n" gains 4, two chained line ends, while the
// line end after "X=3" is back in simple mode. A lone LF or CR neither adds bytes nor ends
// chaining. In AllByteValues the 0..255 run has CR followed by byte 14 and LF after byte 9, never
// CR LF, so only the joining "\r\n" adds 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, MltpRoundTrip,
    testing::Values(ScrambleCase{"Empty", "", 0},
                    ScrambleCase{"NoProtectedKey", "[S]\r\nA=1\r\nB=2\r\n", 0},
                    ScrambleCase{"ProtectedKeyLine", "[S]\r\nPrt0000=5\r\n", 2},
                    ScrambleCase{"TwoProtectedLines", "Prt0001=1\r\nPrt0002=2\r\nX=3\r\n", 4},
                    ScrambleCase{"MarkerAtTheVeryEnd", "A=1\r\nPrt0", 0},
                    ScrambleCase{"ChainedToTheEndWithoutLineEnd", "Prt0001=abc", 0},
                    ScrambleCase{"LoneLfAndCrStayChained", "Prt0001=a\nb\rc\r\r\n", 2},
                    ScrambleCase{"LineEndRightAfterMarker", "Prt0\r\nPrt0\r\n", 4},
                    ScrambleCase{"MarkerAcrossALineEndDoesNotChain", "Prt\r\n0=1\r\n", 0},
                    ScrambleCase{
                        "CounterWrapsPast256",
                        QByteArray("Prt0001=") + QByteArray(600, '7') + "\r\nPrt0002=x\r\n", 4},
                    ScrambleCase{"AllByteValues",
                                 [] {
                                   QByteArray all("Prt0");
                                   for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
                                   return all + "\r\n" + all;
                                 }(),
                                 2}),
    [](const testing::TestParamInfo<ScrambleCase>& info) { return info.param.name; });

TEST(MltpState, AnEmptyPassPhraseKeysNothing) {
  EXPECT_FALSE(MltpState::ForPassPhrase("").has_value());
  EXPECT_TRUE(MltpState::ForPassPhrase("x").has_value());
}

TEST(MltpScrambler, SimpleModeIsTheShiftedPassPhraseByte) {
  // k = (K[p mod L] << (p mod 5)) & 0xFF; 'A' = 0x41.
  const QByteArray zeros(6, '\0');
  QByteArray body;
  MltpScrambler(*MltpState::ForPassPhrase("A")).Feed(zeros, body);
  // Worked: for p = 0..5 the shifts are 0, 1, 2, 3, 4, 0, giving 0x41, 0x82, 0x104 & 0xFF = 0x04,
  // 0x08, 0x10, 0x41. With zero plain bytes the body is exactly these key bytes.
  EXPECT_EQ(body, QByteArray::fromHex("418204081041"));
}

// The body is 13 bytes for 11 plain. Dropping one or two final body bytes loses no plain byte, so
// the two extra bytes come after the line end's own. Dropping three loses the final LF.
TEST(MltpDescrambler, ABodyCutInsideALineEndCopyKeepsEveryPlainByte) {
  const QByteArray plain = "Prt0001=7\r\n";
  const QByteArray body = ScrambleAll(plain);
  ASSERT_EQ(body.size(), plain.size() + 2);
  EXPECT_EQ(DescrambleAll(body.chopped(1)), plain);
  EXPECT_EQ(DescrambleAll(body.chopped(2)), plain);
  EXPECT_EQ(DescrambleAll(body.chopped(3)), plain.chopped(1));
}

}  // namespace
