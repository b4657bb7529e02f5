#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// How the entry controls write and read numbers: the user's decimal separator, no thousands
// separators, general format with up to 15 significant digits.
namespace vehicle {

inline constexpr int kSignificantDigits = 15;

// 1650, 4,9 (Italian), 0.8 (English); never a thousands separator.
QString NumberText(double value, const QLocale& locale);
// Plain decimal digits with a leading minus when negative.
QString WholeNumberText(long long value);

// A finite number written with the locale's decimal separator (an exponent is allowed);
// nothing for anything else, thousands separators, infinities and "nan" included.
std::optional<double> ParseNumber(const QString& text, const QLocale& locale);
// A whole number that fits 32 bits, plain digits with an optional sign.
std::optional<int> ParseWholeNumber(const QString& text, const QLocale& locale);

// The nearer of the two grid steps around `value`; an exact half goes up (1625 on a grid of 50
// is 1650). A step of 0 leaves the value as it is.
double GridRound(double value, double step);
// `value` truncated toward zero to a multiple of `step` and then to a whole number.
long long GridTruncate(long long value, double step);

}  // namespace vehicle
