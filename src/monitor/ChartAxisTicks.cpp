/*
 * Picks the smallest of 1, 2, 5 or 10 times the power of ten below span/ticks that covers it, e.g.
 * span 37, ticks 5: raw 7.4, step 10.
 */
#include "monitor/ChartAxisTicks.h"

#include <algorithm>
#include <array>
#include <cmath>

double NiceTickStep(double span, int ticks) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / std::max(ticks, 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : std::array{1.0, 2.0, 5.0}) {
    if (raw <= factor * power) return factor * power;
  }
  return 10 * power;
}
