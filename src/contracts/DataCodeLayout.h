#pragma once

#include <cstdint>

// Data codes: the 32-bit numbers that address a parameter of the control unit, read the same
// way by the tool, the communication library and the unit.
//   bits 0-7 and 9-11  parameter P (0 ... 2047, never with bit 8 set)
//   bit 8              whole vector (or one matrix row)
//   bits 12-19         element count N of a whole vector, column count of a matrix row
// A scalar or a single element is addressed by P alone. Bits above 19 belong to the tool's
// private codes, which never reach the unit.
namespace datacode {

inline constexpr std::uint32_t kWholeVectorBit = 0x100;
inline constexpr std::uint32_t kParameterMask = 0xEFF;
inline constexpr int kCountShift = 12;
inline constexpr std::uint32_t kCountMask = 0xFF;
inline constexpr int kUnitCodeBits = 20;

constexpr int ParameterOf(int code) {
  return code & static_cast<int>(kParameterMask);
}
constexpr bool IsWholeVector(int code) {
  return (code & static_cast<int>(kWholeVectorBit)) != 0;
}
constexpr int CountOf(int code) {
  return (code >> kCountShift) & static_cast<int>(kCountMask);
}
// N x 4096 + 256 + P: N elements of a vector, or one row of a matrix with N columns.
constexpr int VectorCode(int parameter, int count) {
  return (count << kCountShift) + static_cast<int>(kWholeVectorBit) + parameter;
}

}  // namespace datacode
