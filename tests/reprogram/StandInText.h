#pragma once

#include <QString>

// A text of the language library as the rules under test receive it: its number, readable.
inline QString StandInText(int id) {
  return QStringLiteral("T%1").arg(id);
}
