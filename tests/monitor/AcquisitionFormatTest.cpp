/*
 * Checks the text formats of acquisition files: reals with at most six significant digits and a
 * point whatever the default locale, plain signed integers, tab-separated sample lines, the
 * two-line header and the locale-dependent start stamp.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "monitor/AcquisitionFormat.h"
#include "monitor/AcquisitionWriter.h"

namespace {

struct RealCase {
  double value;
  const char* text;
};

TEST(AcquisitionFormat, RealsHaveAtMostSixSignificantDigitsAndAPoint) {
  const RealCase cases[] = {
      {0.0, "0"},
      {0.45, "0.45"},
      {3.456, "3.456"},
      {-2.5, "-2.5"},
      {12.0, "12"},
      {123456.0, "123456"},
      {1.2345678, "1.23457"},
      {0.1 + 0.2, "0.3"},
      {1234567.0, "1.23457e+06"},
      {1e-05, "1e-05"},
      {0.0001, "0.0001"},
      {0.000123456789, "0.000123457"},
  };
  // The previous default locale is saved and put back so the Italian default does not reach later
  // tests.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Italian));  // a comma locale must not leak in
  for (const RealCase& c : cases) {
    EXPECT_EQ(AcquisitionFormat::FormatReal(c.value), c.text) << c.value;
  }
  QLocale::setDefault(before);
}

TEST(AcquisitionFormat, IntegersArePlainDigitsWithASign) {
  EXPECT_EQ(AcquisitionFormat::FormatInteger(0), "0");
  EXPECT_EQ(AcquisitionFormat::FormatInteger(-12), "-12");
  EXPECT_EQ(AcquisitionFormat::FormatInteger(86400000), "86400000");
}

TEST(AcquisitionFormat, SampleLineWritesIntegerColumnsWithoutFraction) {
  const AcquisitionSample sample = {200, 2500, 0.45, 3.456, 4, 1.05, 60, -3, 0.9, 2.5, 5.25};
  // With 1 channel the line holds the first eight fields; with 2 it adds the last three. 200,
  // 2500, 4, 60 and -3 print without a fraction.
  EXPECT_EQ(FormatAcquisitionSample(sample, 1), "200\t2500\t0.45\t3.456\t4\t1.05\t60\t-3");
  EXPECT_EQ(FormatAcquisitionSample(sample, 2),
            "200\t2500\t0.45\t3.456\t4\t1.05\t60\t-3\t0.9\t2.5\t5.25");
}

TEST(AcquisitionFormat, HeaderHasVersionLineAndTitlesWithoutTrailingLineFeed) {
  // The header ends with the last title and no line feed; the second channel adds LAMBDA2, INJ2.
  // and INJ.BNZ2.
  EXPECT_EQ(AcquisitionFormat::Header(1, "stamp"),
            "Ver. 1 1 real time data VIR4400, stamp\n"
            "TEMPO\tGIRI\tLAMBDA\tINJ.\tINJ.BNZ\tPRESS.\tT.RID.\tT.MOT.");
  EXPECT_EQ(AcquisitionFormat::Header(2, "stamp"),
            "Ver. 1 2 real time data VIR4400, stamp\n"
            "TEMPO\tGIRI\tLAMBDA\tINJ.\tINJ.BNZ\tPRESS.\tT.RID.\tT.MOT.\tLAMBDA2\tINJ2.\tINJ.BNZ2");
}

TEST(AcquisitionFormat, StartStampUsesTheLongDateAndTimeOfTheLocale) {
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  const QDateTime start(QDate(2026, 3, 4), QTime(17, 5, 9));
  const QByteArray stamp = AcquisitionFormat::StartStamp(start, locale);
  // Only the prefix is compared; 5:05:09 shows the 12-hour time of the US English locale.
  EXPECT_TRUE(stamp.startsWith("Wednesday, March 4, 2026 5:05:09")) << stamp.constData();
}

}  // namespace
