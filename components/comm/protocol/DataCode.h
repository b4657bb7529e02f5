#pragma once

#include <cstdint>

// A data code as the tool passes it: P alone for a scalar or one element, or
// N * 4096 + 256 + P for a whole vector of N elements or one matrix row of N columns.
namespace wire {

inline constexpr std::uint32_t kWholeVectorBit = 0x100;
inline constexpr int kCountShift = 12;
inline constexpr std::uint32_t kCountMask = 0xFF;
inline constexpr std::uint32_t kParameterMask = 0xEFF;  // bits 0-7 and 9-11

struct DataCode {
  std::uint32_t code;

  bool IsWhole() const { return (code & kWholeVectorBit) != 0; }
  int Parameter() const { return static_cast<int>(code & kParameterMask); }
  // Elements one access of this code moves: N for a vector or row code, else 1.
  int Elements() const {
    return IsWhole() ? static_cast<int>((code >> kCountShift) & kCountMask) : 1;
  }
  // Codes with bits above bit 19 (the tool's private bit-field codes) never reach the unit.
  bool IsWellFormed() const { return (code >> 20) == 0 && Elements() > 0; }
};

}  // namespace wire
