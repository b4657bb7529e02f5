#pragma once

#include <QString>
#include <optional>

// A 32-bit integer written as decimal text, read the way the settings and the translator's
// language data expect: leading blanks (control characters and spaces), an optional sign, at
// least one digit and nothing after the digits. Nothing when the text is not such a number or
// its value does not fit 32 bits.
std::optional<int> ParseDecimalInt(const QString& text);
