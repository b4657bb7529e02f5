#pragma once

#include <array>

namespace vehicle {

// Widths of the comparison's four columns (setting, file key, A, B) in a view `available`
// pixels wide. Each column gets what its contents need when that fits; otherwise the file key
// gives way first, down to a fifth of the view, then the setting's label down to a quarter, so
// that both values stay readable. What still does not fit scrolls.
using ComparisonWidths = std::array<int, 4>;
ComparisonWidths FitComparisonColumns(const ComparisonWidths& contents, int available);

}  // namespace vehicle
