#pragma once

#include <cstdint>

#include "contracts/DataCodeLayout.h"

// A data code as the tool passes it (contracts/DataCodeLayout.h).
namespace wire {

struct DataCode {
  std::uint32_t code;

  bool IsWhole() const { return (code & datacode::kWholeVectorBit) != 0; }
  int Parameter() const { return static_cast<int>(code & datacode::kParameterMask); }
  // Elements one access of this code moves: N for a vector or row code, else 1.
  int Elements() const {
    return IsWhole() ? static_cast<int>((code >> datacode::kCountShift) & datacode::kCountMask) : 1;
  }
  // Codes with bits above bit 19 (the tool's private bit-field codes) never reach the unit.
  bool IsWellFormed() const { return (code >> datacode::kUnitCodeBits) == 0 && Elements() > 0; }
};

}  // namespace wire
