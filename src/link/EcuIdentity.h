#pragma once

#include <cstdint>
#include <span>

// The unit's identity bytes as its identify request returns them, and the one rule that turns
// them into the unit's model.
namespace identity {

inline constexpr int kCustomerByte = 0;
inline constexpr int kModelByte = 1;
inline constexpr int kFirmwareMinorByte = 2;
inline constexpr int kFirmwareMajorByte = 3;
inline constexpr int kSubModelByte = 4;
// A model byte of this value names a family: the real model is the sub-model byte.
inline constexpr std::uint8_t kModelFamily = 3;

// The unit's model (30, 31, 37, 38, 50, ...): byte 1, or byte 4 when byte 1 names a family;
// 0 when the bytes are too few to tell.
inline int EcuModelOf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() <= static_cast<std::size_t>(kModelByte)) return 0;
  if (bytes[kModelByte] != kModelFamily) return bytes[kModelByte];
  return bytes.size() > static_cast<std::size_t>(kSubModelByte) ? bytes[kSubModelByte] : 0;
}

}  // namespace identity
