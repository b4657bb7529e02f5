#pragma once

#include <cstdint>
#include <optional>

// A data code as the tool sends it: P alone addresses a scalar or one element (the index goes
// separately); N x 4096 + 256 + P addresses a whole vector of N elements or one matrix row of N
// columns. P (0 ... 2047) never has bit 8 set, so bit 8 is free to mark the block form.
struct DataCode {
  int parameter = 0;
  bool block = false;  // whole vector or matrix row
  int count = 0;       // N of a block code, 0 otherwise

  static constexpr std::uint32_t kBlockBit = 0x100;
  static constexpr std::uint32_t kParameterMask = 0xEFF;  // bits 0-7 and 9-11
  static constexpr int kCountShift = 12;
  static constexpr std::uint32_t kCountMask = 0xFF;
  static constexpr int kParameterLimit = 2048;

  // Nothing for a code the unit cannot take apart: bits above 19, a block code of 0 elements,
  // or element count bits without the block bit.
  static std::optional<DataCode> Decode(std::uint32_t code);
  static std::uint32_t Block(int parameter, int count);
};
