#pragma once

#include <QLocale>
#include <QString>
#include <cmath>

// The user's locale for readings on a window: its decimal separator, no thousands groups
// ("1234,5", never "1.234,5").
inline QLocale WithoutGroups(QLocale locale) {
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale;
}

// The user's number formats: `precision` significant digits shown with `decimals` decimals
// (1,23; 12,30), exponent form when the whole part needs more digits than `precision`.
inline QString FixedText(double value, int precision, int decimals, const QLocale& locale) {
  const QLocale plain = WithoutGroups(locale);
  // Round to the significant digits first, then show the decimals: 12.345 with 3 gives 12,30.
  const double rounded = QString::number(value, 'e', precision - 1).toDouble();
  if (std::abs(rounded) >= std::pow(10.0, precision))
    return plain.toString(rounded, 'E', precision - 1);
  return plain.toString(rounded, 'f', decimals);
}
