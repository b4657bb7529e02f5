#pragma once

#include <QString>

// The version resource's text is cut to this many characters in the about box.
inline constexpr int kAboutVersionLength = 20;

// The about box's version line: the word for "version" (text 48), a blank, the program's
// version text cut to kAboutVersionLength characters ("not available" when it is empty), and a
// closing blank.
QString AboutVersionText(const QString& versionWord, const QString& fileVersion);

// The program's own version text (its "FileVersion").
QString ProgramFileVersion();
