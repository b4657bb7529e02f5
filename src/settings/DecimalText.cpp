/*
 * Parses decimal text into an int by adding up the digits in 64 bits and checking the size after
 * each digit, so overlong text cannot overflow.
 */
#include "settings/DecimalText.h"

#include <cstdint>
#include <limits>

std::optional<int> ParseDecimalInt(const QString& text) {
  qsizetype at = 0;
  while (at < text.size() && text[at].unicode() <= u' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  if (at == text.size()) return std::nullopt;
  // One past INT_MAX, so "-2147483648" parses.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t value = 0;
  for (; at < text.size(); ++at) {
    const char16_t c = text[at].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > kLimit) return std::nullopt;
  }
  if (negative) value = -value;
  // A positive 2147483648 gets through the loop but is refused here.
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}
