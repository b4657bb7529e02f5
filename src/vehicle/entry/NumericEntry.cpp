/*
 * Implements the numeric entry rules over a locale, a value grid (the precision), a
 * minimum/maximum pair and a confirmed value. Text from the widget is parsed with ParseNumber,
 * replaced by a limit through LimitFor when outside one, and put on the grid with GridRound. The
 * setters store the confirmed value and return the text to show through NumberText or
 * WholeNumberText. Confirm, Restore, FocusGained and FocusLost each return the text the widget
 * should show next, and Filter judges one typed character against the current edit.
 */
#include "vehicle/entry/NumericEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vehicle/entry/NumberText.h"

namespace vehicle {

namespace {

constexpr QChar kMinus = u'-';

bool IsDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// The whole part of `value`, kept inside the 32-bit range (a value is only that large with the
// limits off).
int TruncateToInt(double value) {
  // A NaN passes through std::clamp unchanged, so it is turned into 0 before the cast.
  if (std::isnan(value)) return 0;
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  // Clamping before the cast keeps the result inside int: 3e9 becomes 2147483647 and -2.7 becomes
  // -2.
  return static_cast<int>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

// A character that may be typed only once: taken when the text has none yet, or when the
// selection it replaces holds the one there is.
bool FirstOrReplacing(QChar c, const EditState& edit) {
  // With text "1.5" and nothing selected a second '.' is refused; with "1.5" selected it is taken,
  // since it replaces the one there is.
  return !edit.text.contains(c) || edit.selected.contains(c);
}

}  // namespace

NumericEntry::NumericEntry(const QLocale& locale) : locale_(locale) {}

double NumericEntry::GetLimit(int index) const {
  if (index == kLimitMax) return maxValue_;
  if (index == kLimitMin) return minValue_;
  return 0;
}

void NumericEntry::SetLimit(int index, double value) {
  // Each limit is checked against the other one, so the order of calls matters: from 0 and 0, a
  // minimum of 200 is refused until the maximum is at least 200.
  if (index == kLimitMax && value >= minValue_) maxValue_ = value;
  if (index == kLimitMin && value <= maxValue_) minValue_ = value;
}

bool NumericEntry::LimitsActive() const {
  // Both limits at 0 means no limits at all, not a range that pins the value to 0.
  return !disableLimit_ && (minValue_ != 0 || maxValue_ != 0);
}

// Precision 0.02 lets a separator be typed, 1 and 50 do not; 0 (no grid) does.
bool NumericEntry::DecimalsAllowed() const {
  // The written form of the grid step decides, read in the same locale as the typed text.
  return precision_ == 0 || NumberText(precision_, locale_).contains(locale_.decimalPoint());
}

bool NumericEntry::MinusAllowed() const {
  // A minus sign is allowed when the limits are off, when the minimum is negative, or when no
  // limits are set (both 0).
  return disableLimit_ || minValue_ < 0 || (minValue_ == 0 && maxValue_ == 0);
}

std::optional<double> NumericEntry::LimitFor(double value) const {
  if (!LimitsActive()) return std::nullopt;
  // Only the bound that is crossed is returned; nullopt tells callers to keep the value through
  // value_or.
  if (value < minValue_) return minValue_;
  if (value > maxValue_) return maxValue_;
  return std::nullopt;
}

double NumericEntry::GetDouble(const QString& text) const {
  const std::optional<double> parsed = ParseNumber(text, locale_);
  // Text that is no number reads back as the last confirmed value, not as 0.
  if (!parsed) return confirmed_;
  // Unlike in SetDouble, a limit taken here also goes through GridRound.
  return GridRound(LimitFor(*parsed).value_or(*parsed), precision_);
}

QString NumericEntry::SetDouble(double value) {
  // A limit is shown as it is, even off the grid.
  confirmed_ = LimitFor(value).value_or(GridRound(value, precision_));
  // The confirmed value is written back, so the text shows the limited, rounded number.
  return NumberText(confirmed_, locale_);
}

QString NumericEntry::SetInt(int value) {
  // Outside the limits the limit is stored and written with NumberText; inside them the whole
  // value is written with WholeNumberText.
  if (const std::optional<double> limit = LimitFor(value)) {
    confirmed_ = *limit;
    return NumberText(confirmed_, locale_);
  }
  confirmed_ = value;
  return WholeNumberText(value);
}

int NumericEntry::GetInt(const QString& text, QString* shown) {
  // Text that is no whole number falls back to the confirmed value truncated toward zero: 1234.7
  // gives 1234.
  const int whole = ParseWholeNumber(text, locale_).value_or(TruncateToInt(confirmed_));
  // SetInt applies the limits, so a number below the minimum becomes the minimum here.
  const QString written = SetInt(static_cast<int>(GridTruncate(whole, precision_)));
  if (shown) *shown = written;
  // Read back from confirmed_ rather than `whole`, because SetInt may have stored a limit instead;
  // a limit with decimals is truncated.
  return TruncateToInt(confirmed_);
}

Typed NumericEntry::Filter(QChar typed, const EditState& edit) const {
  // Digits are always inserted; limits are only applied when the text is read.
  if (IsDigit(typed)) return {TypedAction::Insert, typed};
  if (typed == kBackspaceKey) return {TypedAction::PassOn, typed};
  if (typed == kEnterKey) return {TypedAction::Enter, typed};

  const QString decimal = locale_.decimalPoint();
  // A decimal point that is not one character cannot be inserted as a QChar, so '.' is used.
  const QChar separator = decimal.size() == 1 ? decimal.front() : QChar(u'.');
  // The group separator key types the decimal separator.
  if (QString(typed) == locale_.groupSeparator()) typed = separator;
  // Taken only when the grid allows decimals and the text has no separator outside the selection.
  if (typed == separator && DecimalsAllowed() && FirstOrReplacing(separator, edit))
    return {TypedAction::Insert, separator};
  // Only at the start of the text (caret or selection start at 0), and only once.
  if (typed == kMinus && edit.selectionStart == 0 && MinusAllowed() &&
      FirstOrReplacing(kMinus, edit))
    return {TypedAction::Insert, kMinus};
  // The default Typed is Discard.
  return {};
}

QString NumericEntry::Confirm(const QString& text) {
  const QString shown = NumberText(GetDouble(text), locale_);
  // Read back from the shown text, so the confirmed value is what that text reads as, not the
  // unwritten double.
  confirmed_ = GetDouble(shown);
  return shown;
}

QString NumericEntry::Restore() {
  return SetDouble(confirmed_);
}

QString NumericEntry::FocusGained(const QString& text) {
  // Text that is no number leaves the confirmed value as it was; SetDouble then limits it and puts
  // it on the grid.
  if (const std::optional<double> parsed = ParseNumber(text, locale_)) confirmed_ = *parsed;
  return SetDouble(confirmed_);
}

QString NumericEntry::FocusLost(const QString& text) {
  // With validation, the typed text is dropped and the confirmed value is shown again.
  if (validation_) return Restore();
  // Without validation, the typed value is kept, limited and on the grid; text that is no number
  // keeps the old value.
  confirmed_ = GetDouble(text);
  return NumberText(confirmed_, locale_);
}

}  // namespace vehicle
