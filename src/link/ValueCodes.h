#pragma once

#include <cstdint>
#include <span>

#include "link/ValueConversion.h"

namespace datastore {

// How GetValue/SetValue treat a code.
enum class ValueKind {
  Converted,           // one of the conversions of ValueConversion.h
  ReadFirst,           // converted, after reading the unit into the image
  ListPosition,        // the value is a position in `list` (raw with bit 6 ignored)
  CylinderCount,       // value = raw + 1
  ChangeOverRpm,       // raw with bit 0 (the change-over mode) left out
  RoundedPlain,        // plain; set adds 0.5 before truncating
  ReducerTemperature,  // the reducer-temperature curve
  SecondTemperature,   // the second temperature curve
  BitField,            // a field of parameter 26
};

struct ValueCode {
  int code;
  ValueKind kind;
  Conversion conversion;
  std::span<const std::int32_t> list;  // ListPosition: the raw value of each position
  bool setKeepsBit6;                   // ListPosition: set keeps the stored bit 6
};

// The entry of `code` in the GetValue/SetValue table; null for any other code.
const ValueCode* FindValueCode(int code);

// The GetVectorValue/SetVectorValue table.
struct VectorValueCode {
  int code;
  int elements;
  Conversion conversion;
};
const VectorValueCode* FindVectorValueCode(int code);

// Bit 6 of codes 4 and 20 is a flag of its own, ignored by the list positions.
inline constexpr std::int32_t kListFlagBit = 0x40;

}  // namespace datastore
