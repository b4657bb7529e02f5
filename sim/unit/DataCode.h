#pragma once

#include <cstdint>
#include <optional>

// A data code as the tool sends it (contracts/DataCodeLayout.h): P alone addresses a scalar or
// one element (the index goes separately); a block code addresses a whole vector of N elements
// or one matrix row of N columns.
struct DataCode {
  int parameter = 0;
  bool block = false;  // whole vector or matrix row
  int count = 0;       // N of a block code, 0 otherwise

  static constexpr int kParameterLimit = 2048;

  // Nothing for a code the unit cannot take apart: bits above 19, a block code of 0 elements,
  // or element count bits without the block bit.
  static std::optional<DataCode> Decode(std::uint32_t code);
  static std::uint32_t Block(int parameter, int count);
};
