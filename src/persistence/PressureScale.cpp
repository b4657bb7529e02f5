/*
 * Converts the pressure coefficient set between byte and word scale in place, the flag keeping a
 * set from being converted twice.
 */
#include "persistence/PressureScale.h"

#include <algorithm>
#include <limits>

namespace persistence {

namespace {
constexpr std::int32_t kByteMin = -128;
constexpr std::int32_t kByteMax = 127;
}  // namespace

void ToByteScale(PressureCoefficients& coefficients) {
  if (coefficients.byteScale) return;
  for (std::int32_t& value : coefficients.values) {
    // Integer division truncates toward zero: -59 gives -1, and 4000 gives 133, which clamps to
    // 127.
    value = std::clamp(value / kWordsPerByteStep, kByteMin, kByteMax);
  }
  coefficients.byteScale = true;
}

void ToWordScale(PressureCoefficients& coefficients) {
  if (!coefficients.byteScale) return;
  // Values come from files unchecked: saturate rather than overflow.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  for (std::int32_t& value : coefficients.values) {
    // In 64 bits even the extreme 32-bit values times 30 fit exactly, so the clamp sees the true
    // product.
    value = static_cast<std::int32_t>(
        std::clamp(static_cast<std::int64_t>(value) * kWordsPerByteStep, kMin, kMax));
  }
  coefficients.byteScale = false;
}

}  // namespace persistence
