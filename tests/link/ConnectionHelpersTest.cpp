// The program's version number for the unit's version checks, new serial numbers, and the
// unit's model from its identity.

#include <gtest/gtest.h>

#include <QSet>
#include <array>

#include "link/EcuIdentity.h"
#include "link/ProgramVersion.h"
#include "link/SerialNumberMaker.h"

namespace {

// The version number packs major and minor as major * 256 + minor, so "4.8.2" gives 4 * 256 + 8 =
// 1032 and "7" gives 1792. Any part after the second is ignored. Empty text, a non-digit, a
// negative part, a part above 255 or a leading space all give 0.
TEST(ProgramVersion, MajorAndMinorOfTheVersionText) {
  struct Case {
    const char* text;
    int number;
  };
  const Case cases[] = {
      {"1.0.0.0", 256},     {"1.1", 257}, {"4.8.2", 1032}, {"7", 1792},
      {"255.255.0", 65535}, {"", 0},      {"x.1", 0},      {"1.x", 0},
      {"1.-1.0", 0},        {"256.0", 0}, {" 1.0", 0},     {"1.0x.0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramVersionNumber(QString::fromLatin1(c.text)), c.number) << c.text;
  }
}

// With byte 1 at 31 that byte is the model. With byte 1 at 3 the model is taken from byte 4, which
// is 38. An identity of only one or two bytes yields 0.
TEST(EcuIdentity, TheModelIsByteOneOrByteFourForAFamily) {
  EXPECT_EQ(identity::EcuModelOf(std::array<std::uint8_t, 6>{7, 31, 8, 4, 0, 0}), 31);
  EXPECT_EQ(identity::EcuModelOf(std::array<std::uint8_t, 6>{7, 3, 8, 4, 38, 0}), 38);
  EXPECT_EQ(identity::EcuModelOf(std::array<std::uint8_t, 2>{7, 3}), 0);
  EXPECT_EQ(identity::EcuModelOf(std::array<std::uint8_t, 1>{7}), 0);
}

// A fixed seed makes the run repeatable. Each of the 50 serials must be 20 ASCII letters or
// digits, and the set must end with 50 entries, so none repeats.
TEST(SerialNumberMaker, TwentyLettersOrDigitsThatDifferFromOneNumberToTheNext) {
  SerialNumberMaker maker(12345);
  QSet<QByteArray> seen;
  for (int i = 0; i < 50; ++i) {
    const QByteArray serial = maker.Next();
    ASSERT_EQ(serial.size(), 20);
    for (const char c : serial) {
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
          << serial.data();
    }
    seen.insert(serial);
  }
  EXPECT_EQ(seen.size(), 50);
  // Two makers with neighbouring seeds must disagree already on their first serial.
  EXPECT_NE(SerialNumberMaker(1).Next(), SerialNumberMaker(2).Next()) << "the seed matters";
}

}  // namespace
