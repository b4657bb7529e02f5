/*
 * Splits a 32-bit data code into parameter number, block bit and element count, and builds block
 * codes from the same layout constants. Decode refuses any code that sets bits outside the layout
 * or whose block bit and count disagree.
 */
#include "unit/DataCode.h"

#include "contracts/DataCodeLayout.h"

using datacode::kCountMask;
using datacode::kCountShift;
using datacode::kParameterMask;
using datacode::kWholeVectorBit;

std::optional<DataCode> DataCode::Decode(std::uint32_t code) {
  constexpr std::uint32_t kKnownBits =
      kParameterMask | kWholeVectorBit | (kCountMask << kCountShift);
  if ((code & ~kKnownBits) != 0) return std::nullopt;
  DataCode decoded;
  decoded.parameter = static_cast<int>(code & kParameterMask);
  decoded.block = (code & kWholeVectorBit) != 0;
  decoded.count = static_cast<int>((code >> kCountShift) & kCountMask);
  // A block needs a nonzero count, and a nonzero count needs the block bit.
  if (decoded.block != (decoded.count != 0)) return std::nullopt;
  return decoded;
}

std::uint32_t DataCode::Block(int parameter, int count) {
  // Parameter and count must fit their masks, or Decode will not give them back.
  return (static_cast<std::uint32_t>(count) << kCountShift) | kWholeVectorBit |
         static_cast<std::uint32_t>(parameter);
}
