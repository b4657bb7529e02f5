// The error lines of programming results and the texts of the boxes between and after attempts.

#include <gtest/gtest.h>

#include "StandInText.h"
#include "l10n/TextIds.h"
#include "reprogram/ProgrammingMessages.h"

namespace {

// Results 1, 2 and -1 to -5 have codes P05 to P11; the other values tested above -1000 fall to
// P12, and from -1000 down the code is P and the magnitude, e.g. -1234 gives P1234.
TEST(ProgrammingMessagesTest, EachResultHasItsCode) {
  struct Case {
    int result;
    const char* code;
  };
  // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 is not an int; expecting
  // P2147483648 requires the magnitude to be formed without int overflow.
  const Case cases[] = {{1, "P05"},
                        {2, "P06"},
                        {-1, "P07"},
                        {-2, "P08"},
                        {-3, "P09"},
                        {-4, "P10"},
                        {-5, "P11"},
                        {-7, "P12"},
                        {3, "P12"},
                        {-999, "P12"},
                        {-1000, "P1000"},
                        {-1234, "P1234"},
                        {-2147483647 - 1, "P2147483648"}};
  for (const Case& c : cases) {
    EXPECT_EQ(reprogram::ResultLine(c.result),
              QStringLiteral("\n(ERR.CODE: %1)").arg(QLatin1String(c.code)))
        << c.result;
  }
}

// Retry and failure texts put their message lines, one or two per result, before ResultLine's
// code; AttemptCaption joins the caption, " - ", the attempt text and the number.
TEST(ProgrammingMessagesTest, BoxTexts) {
  EXPECT_EQ(reprogram::RetryText(1, StandInText), QStringLiteral("T76\n(ERR.CODE: P05)"));
  EXPECT_EQ(reprogram::RetryText(-7, StandInText), QStringLiteral("T68\nT69\n(ERR.CODE: P12)"));
  EXPECT_EQ(reprogram::FailureText(-1003, StandInText), QStringLiteral("T65\n(ERR.CODE: P1003)"));
  EXPECT_EQ(reprogram::RefusalText(QStringLiteral("P02"), StandInText),
            QStringLiteral("T65\n(ERR.CODE: P02)"));
  EXPECT_EQ(reprogram::AttemptCaption(2, StandInText), QStringLiteral("T67 - T71 2"));
}

}  // namespace
