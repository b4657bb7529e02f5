#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Motorola S-record text turned into the bytes it describes: S1, S2 and S3 records place data at
// 16-, 24- and 32-bit addresses; S0, S5, S6 and S7 ... S9 are checked and otherwise ignored. The
// image runs from the lowest to the highest address written; gaps hold 0xFF (erased flash).
// Any malformed line, bad checksum, overlap or an image above kMaxImageBytes rejects the text.
struct SRecordImage {
  static constexpr std::size_t kMaxImageBytes = 4u << 20;

  std::uint32_t baseAddress = 0;
  std::vector<std::uint8_t> bytes;

  static std::optional<SRecordImage> Parse(std::string_view text);
};
