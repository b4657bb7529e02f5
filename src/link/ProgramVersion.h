#pragma once

#include <QString>

// The program's version as a number the control unit can compare with its parameters 588 and
// 603: major x 256 + minor, where major is the number before the first point of the version text
// and minor the number between the first and the second point ("1.0.0.0" is 256). A text without
// a point has minor 0. 0 when the text is empty or either part is not a number from 0 to 255, so
// that a unit asking for any minimum version refuses a program that cannot tell its own.
int ProgramVersionNumber(const QString& fileVersion);

// ProgramVersionNumber of this program's own version text.
int OwnProgramVersion();
