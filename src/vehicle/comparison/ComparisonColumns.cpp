#include "vehicle/comparison/ComparisonColumns.h"

#include <algorithm>
#include <numeric>

namespace vehicle {

namespace {

enum { kSetting, kKey };

// The share of the view a column may shrink to: the key first, then the label.
struct Yield {
  int column;
  int divisor;
};
constexpr std::array<Yield, 2> kYieldOrder{{{kKey, 5}, {kSetting, 4}}};

}  // namespace

ComparisonWidths FitComparisonColumns(const ComparisonWidths& contents, int available) {
  ComparisonWidths widths = contents;
  for (const Yield& yield : kYieldOrder) {
    const int excess = std::accumulate(widths.begin(), widths.end(), 0) - available;
    if (excess <= 0) break;
    const int floor = std::min(widths[yield.column], available / yield.divisor);
    widths[yield.column] = std::max(floor, widths[yield.column] - excess);
  }
  return widths;
}

}  // namespace vehicle
