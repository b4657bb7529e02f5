#pragma once

#include <QLocale>

// The user's locale for readings on a window: its decimal separator, no thousands groups
// ("1234,5", never "1.234,5").
inline QLocale WithoutGroups(QLocale locale) {
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale;
}
