#pragma once

#include <QLocale>

// The two regional settings the number tests type and read in.
inline const QLocale kItalianLocale(QLocale::Italian, QLocale::Italy);
inline const QLocale kEnglishLocale(QLocale::English, QLocale::UnitedStates);
