// The program's version number for the unit's version checks, and new serial numbers.

#include <gtest/gtest.h>

#include <QSet>

#include "link/ProgramVersion.h"
#include "link/SerialNumberMaker.h"

namespace {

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
  EXPECT_NE(SerialNumberMaker(1).Next(), SerialNumberMaker(2).Next()) << "the seed matters";
}

}  // namespace
