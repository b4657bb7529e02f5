#pragma once

#include <QString>
#include <cstdint>

// Range of the wait window's progress bar.
inline constexpr int kProgressMinimum = 0;
inline constexpr int kProgressMaximum = 100;

// Bar position after a progress report: `value` becomes the position (absolute) or is added to
// it (relative). The result is kept inside kProgressMinimum … kProgressMaximum whatever the value,
// so a step past the end stops at 100 instead of wrapping or being ignored.
int NextProgressPosition(int position, std::int64_t value, bool absolute);

// Text under the bar: the position, "% " and the completion text exactly as given (a completion
// text that starts with a blank leaves two blanks after the percent sign).
QString CompletedText(int position, const QString& completion);
