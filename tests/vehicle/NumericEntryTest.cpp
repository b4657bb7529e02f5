/*
 * Tests the locale-aware number entry logic without any widget. Entry builds an entry with a step
 * (precision) and limits, and Type feeds keys through Filter the way an edit would. The cases then
 * check what Confirm, the program writes, the two read views, Escape and focus changes show and
 * keep as the confirmed value. Most cases use the Italian locale, where the comma is the decimal
 * separator and the dot groups thousands.
 */
#include <gtest/gtest.h>

#include "support/TestLocales.h"
#include "vehicle/entry/NumberText.h"
#include "vehicle/entry/NumericEntry.h"

namespace {

using vehicle::EditState;
using vehicle::NumericEntry;
using vehicle::TypedAction;

struct Range {
  double precision;
  double min;
  double max;
};

NumericEntry Entry(const Range& setup, const QLocale& locale = kItalianLocale) {
  NumericEntry entry(locale);
  entry.SetPrecision(setup.precision);
  // The maximum is written before the minimum because a minimum above the current maximum is
  // ignored, as LimitsAreWrittenOnlyInOrder shows. A new entry's maximum is 0, so writing a
  // minimum of 800 first would leave it at 0.
  entry.SetLimit(vehicle::kLimitMax, setup.max);
  entry.SetLimit(vehicle::kLimitMin, setup.min);
  return entry;
}

// Typing `keys` into the text `start` (caret at its end), as the edit would.
QString Type(const NumericEntry& entry, QString text, const QString& keys) {
  for (QChar key : keys) {
    // Each key is filtered with the caret at the end and no selection. Only an Insert appends the
    // character, so discarded keys and passed-on ones such as Backspace leave the text unchanged.
    const vehicle::Typed typed = entry.Filter(key, {text, int(text.size()), {}});
    if (typed.action == TypedAction::Insert) text += typed.character;
  }
  return text;
}

struct EnterCase {
  Range setup;
  const char* typed;
  const char* shown;
};

TEST(NumericEntry, EnterLimitsAndPutsOnTheGrid) {
  // With a step of 50, 1630 is 32.6 steps and rounds to 33, giving 1650; 1625 is 32.5 and rounds
  // up to 1650; 1624 rounds down to 1600. With a step of 0.1, 0,25 is 2.5 steps and becomes 0,3. A
  // step and limits of 0 leave the number as typed, and a 16-digit number falls back to 15
  // significant digits in exponent form.
  const EnterCase cases[] = {
      {{50, 800, 3000}, "1630", "1650"},   {{50, 800, 3000}, "1625", "1650"},
      {{50, 800, 3000}, "1624", "1600"},   {{50, 800, 3000}, "790", "800"},
      {{50, 800, 3000}, "5000", "3000"},   {{0.02, 0, 4.9}, "5", "4,9"},
      {{0.02, 0, 4.9}, "0,03", "0,04"},    {{0.02, 0, 4.9}, "1,23", "1,24"},
      {{0.1, 0, 10}, "0,25", "0,3"},       {{1, -40, 120}, "-41", "-40"},
      {{0, 0, 0}, "-123,456", "-123,456"}, {{0, 0, 0}, "1234567890123456", "1,23456789012346E+15"},
  };
  for (const EnterCase& c : cases) {
    NumericEntry entry = Entry(c.setup);
    const QString shown = entry.Confirm(QString::fromUtf8(c.typed));
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.typed;
    // The shown text must match the formatted confirmed value, so the display and the stored
    // number cannot drift apart.
    EXPECT_EQ(vehicle::NumberText(entry.ConfirmedValue(), kItalianLocale), shown) << c.typed;
  }
}

TEST(NumericEntry, TextThatIsNoNumberShowsTheConfirmedValueAgain) {
  // The list includes separators alone or repeated, words such as inf and nan, and "1.630", which
  // uses the Italian thousands separator. All of them are refused rather than read as numbers.
  for (const char* text : {"", "-", ",", "1,2,3", "abc", "inf", "nan", "1.630"}) {
    NumericEntry entry = Entry({50, 800, 3000});
    entry.SetDouble(1600);
    EXPECT_EQ(entry.Confirm(QString::fromUtf8(text)), "1600") << text;
    EXPECT_EQ(entry.ConfirmedValue(), 1600) << text;
  }
}

TEST(NumericEntry, LimitsAreWrittenOnlyInOrder) {
  NumericEntry entry;
  // A new entry has both limits at 0, so this minimum of 200 is above the maximum and is dropped.
  entry.SetLimit(vehicle::kLimitMin, 200);  // above the maximum of 0
  EXPECT_EQ(entry.GetLimit(vehicle::kLimitMin), 0);
  entry.SetLimit(vehicle::kLimitMax, 8000);
  entry.SetLimit(vehicle::kLimitMin, 200);
  EXPECT_EQ(entry.GetLimit(vehicle::kLimitMax), 8000);
  EXPECT_EQ(entry.GetLimit(vehicle::kLimitMin), 200);
  entry.SetLimit(vehicle::kLimitMax, 100);  // below the minimum
  EXPECT_EQ(entry.GetLimit(vehicle::kLimitMax), 8000);
  // An index that is neither limit is not stored, and reading it gives 0.
  entry.SetLimit(3, 5);
  EXPECT_EQ(entry.GetLimit(3), 0);
}

TEST(NumericEntry, LimitsApplyOnlyWhenSetAndNotDisabled) {
  // Limits of 0 and 0 mean there is no limit at all, so -99999 passes through unchanged.
  NumericEntry open = Entry({0, 0, 0});
  EXPECT_EQ(open.GetDouble("-99999"), -99999);
  NumericEntry limited = Entry({0, 10, 20});
  EXPECT_EQ(limited.GetDouble("5"), 10);
  limited.SetDisableLimit(true);
  EXPECT_EQ(limited.GetDouble("5"), 5);
}

// The real view rounds to the nearest step, the whole-number view truncates toward zero; a
// program write of a limit shows the limit even off the grid.
TEST(NumericEntry, ProgramWritesAndTheTwoViews) {
  NumericEntry entry = Entry({50, 810, 3000});
  // 1630 goes onto the grid of 50, while 700 goes to the minimum 810 even though 810 is not a
  // multiple of 50.
  EXPECT_EQ(entry.SetDouble(1630), "1650");
  EXPECT_EQ(entry.SetDouble(700), "810");
  EXPECT_EQ(entry.ConfirmedValue(), 810);
  EXPECT_EQ(entry.SetInt(1630), "1630");  // no grid
  EXPECT_EQ(entry.SetInt(4000), "3000");

  EXPECT_EQ(entry.GetDouble("1630"), 1650);
  QString shown;
  // The whole-number view truncates: 1630 / 50 is 32.6, which becomes 32 steps, or 1600. The shown
  // text and the confirmed value follow this result.
  EXPECT_EQ(entry.GetInt("1630", &shown), 1600);
  EXPECT_EQ(shown, "1600");
  EXPECT_EQ(entry.ConfirmedValue(), 1600);
  // For a value already on the grid, both views give the same number.
  EXPECT_EQ(entry.GetDouble("1600"), entry.GetInt("1600", &shown));

  // Not a whole number: the confirmed value, truncated, is used.
  NumericEntry fine = Entry({0, 0, 0});
  fine.SetDouble(-7.8);
  // "2,5" is not a whole number, so the confirmed -7.8 is truncated toward zero to -7.
  EXPECT_EQ(fine.GetInt("2,5", &shown), -7);
  EXPECT_EQ(shown, "-7");
}

TEST(NumericEntry, WholeNumberViewOfABinaryFractionStepKeepsAnOnGridValue) {
  NumericEntry entry = Entry({0.7, 0, 100});
  QString shown;
  // Plain truncation would give 89 steps, which is 62.3 and then 62. The entry must keep 63 as it
  // is.
  EXPECT_EQ(entry.GetInt("63", &shown), 63);  // 63 / 0.7 is 89.99999999999999 in binary
  EXPECT_EQ(shown, "63");
}

TEST(NumericEntry, FractionalStepAcceptsOneSeparatorAndNoMinus) {
  const NumericEntry entry = Entry({0.02, 0, 4.9});
  // With a step of 0.02 and a range from 0 to 4.9, the minus is dropped and only the first
  // separator is kept, so "-1,2,3" becomes "1,23".
  EXPECT_EQ(Type(entry, "", "-1,2,3"), "1,23");
  EXPECT_EQ(Type(entry, "", "1.5"), "1,5");  // the Italian thousands separator is the decimal one
  // In English the comma groups thousands. It is still taken as the decimal point, and the later
  // dot is dropped as a second separator.
  EXPECT_EQ(Type(Entry({0.02, 0, 4.9}, kEnglishLocale), "", "1,5.2"), "1.52");
}

TEST(NumericEntry, WholeStepAcceptsMinusOnceAtTheStartAndNoSeparator) {
  const NumericEntry entry = Entry({1, -40, 120});
  // With a whole step, separators are dropped. The minus is taken only once, at position 0.
  EXPECT_EQ(Type(entry, "", "-1-2,.3"), "-123");
  // Not at the caret's start, even with no minus yet.
  EXPECT_EQ(entry.Filter(u'-', {"12", 2, {}}).action, TypedAction::Discard);
  EXPECT_EQ(entry.Filter(u'-', {"12", 0, {}}).action, TypedAction::Insert);
  // A selection that holds the minus or separator is replaced by the typed one.
  EXPECT_EQ(entry.Filter(u'-', {"-12", 0, "-12"}).action, TypedAction::Insert);
  // A step of 0.5 is fractional, so a separator is allowed here. It replaces the selected one.
  EXPECT_EQ(Entry({0.5, 0, 0}).Filter(u',', {"1,5", 1, ",5"}).action, TypedAction::Insert);
}

// A minus is accepted when the minimum is negative, when both limits are 0 (no limits), or when
// the limits are disabled. It is refused for a range from 0 to 120.
TEST(NumericEntry, MinusNeedsANegativeRangeNoLimitsOrDisabledLimits) {
  struct Case {
    Range setup;
    bool disable;
    bool accepted;
  } const cases[] = {
      {{1, -40, 120}, false, true},
      {{1, 0, 0}, false, true},
      {{1, 0, 120}, false, false},
      {{1, 10, 120}, true, true},
  };
  for (const Case& c : cases) {
    NumericEntry entry = Entry(c.setup);
    entry.SetDisableLimit(c.disable);
    EXPECT_EQ(entry.Filter(u'-', {"", 0, {}}).action == TypedAction::Insert, c.accepted)
        << c.setup.min << " " << c.setup.max << " " << c.disable;
  }
}

TEST(NumericEntry, OnlyDigitsSeparatorMinusBackspaceAndEnterAreTaken) {
  const NumericEntry entry = Entry({0, 0, 0});
  const EditState empty{};
  EXPECT_EQ(entry.Filter(u'7', empty).action, TypedAction::Insert);
  EXPECT_EQ(entry.Filter(vehicle::kBackspaceKey, empty).action, TypedAction::PassOn);
  EXPECT_EQ(entry.Filter(vehicle::kEnterKey, empty).action, TypedAction::Enter);
  // Letters (including e, so there are no exponents), space, plus, tab, control characters and a
  // non-ASCII character are all discarded.
  for (QChar other : {u'a', u'e', u' ', u'+', u'\t', u'\x1b', u'\x16', u'\u0663'})
    EXPECT_EQ(entry.Filter(other, empty).action, TypedAction::Discard)
        << int(QChar(other).unicode());
}

TEST(NumericEntry, LeavingKeepsOrDiscardsTypedTextByValidation) {
  NumericEntry entry = Entry({50, 800, 3000});
  entry.SetDouble(1600);
  // With validation on, leaving throws the typed text away and shows the confirmed 1600 again.
  EXPECT_EQ(entry.FocusLost("2000"), "1600");
  EXPECT_EQ(entry.ConfirmedValue(), 1600);

  entry.SetValidation(false);
  // With validation off, the typed text is confirmed through the grid: 2030 becomes 2050. Text
  // that is no number keeps the previous value.
  EXPECT_EQ(entry.FocusLost("2030"), "2050");
  EXPECT_EQ(entry.ConfirmedValue(), 2050);
  EXPECT_EQ(entry.FocusLost("x"), "2050");
}

TEST(NumericEntry, EscapeAndGettingTheFocus) {
  NumericEntry entry = Entry({50, 800, 3000});
  entry.SetDouble(1600);
  // Restore gives back the text of the confirmed value and does not change it.
  EXPECT_EQ(entry.Restore(), "1600");
  // A number put in by the program becomes the confirmed value, normalised; other text does not.
  EXPECT_EQ(entry.FocusGained("1630"), "1650");
  EXPECT_EQ(entry.ConfirmedValue(), 1650);
  EXPECT_EQ(entry.FocusGained("-"), "1650");
}

TEST(NumberText, GeneralFormatWithTheLocaleSeparator) {
  // NumberText uses the general format with no thousands separator, shows -0.0 as "0", and shows
  // 0.1 + 0.2 as "0.3". WholeNumberText accepts a 64-bit value such as the lowest 32-bit integer.
  EXPECT_EQ(vehicle::NumberText(0.8, kItalianLocale), "0,8");
  EXPECT_EQ(vehicle::NumberText(0.8, kEnglishLocale), "0.8");
  EXPECT_EQ(vehicle::NumberText(12345.5, kEnglishLocale), "12345.5");  // no thousands separator
  EXPECT_EQ(vehicle::NumberText(-0.0, kEnglishLocale), "0");
  EXPECT_EQ(vehicle::NumberText(0.1 + 0.2, kEnglishLocale), "0.3");
  EXPECT_EQ(vehicle::WholeNumberText(-2147483648LL), "-2147483648");
}

}  // namespace
