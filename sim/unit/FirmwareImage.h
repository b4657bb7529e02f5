#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The plain firmware image the unit's boot loader takes (docs/firmware-image.md):
//   0  4  magic "ECFW"
//   4  1  format version (1)
//   5  1  model (30, 31, 37, 38, 50: the real model, also for units of family 3)
//   6  1  firmware major
//   7  1  firmware minor
//   8  4  payload length, little-endian
//  12  4  CRC-32 (IEEE 802.3) of bytes 0-11 followed by the payload, little-endian
//  16  n  payload
class FirmwareImage {
 public:
  struct Header {
    int model = 30;
    int firmwareMajor = 0;
    int firmwareMinor = 0;
  };

  enum class Check {
    Ok,
    TooShort,  // shorter than a header
    BadMagic,
    BadFormat,   // unknown format version
    WrongModel,  // built for another model
    BadLength,   // the length field disagrees with the image, or exceeds the flash
    BadChecksum,
  };

  static constexpr std::array<std::uint8_t, 4> kMagic = {'E', 'C', 'F', 'W'};
  static constexpr std::uint8_t kFormatVersion = 1;
  static constexpr std::size_t kHeaderSize = 16;
  static constexpr std::size_t kMaxPayload = 1u << 20;  // the unit's application flash

  static std::vector<std::uint8_t> Build(const Header& header,
                                         std::span<const std::uint8_t> payload);
  // Checks `image` for a unit of `model`; fills `header` when the image is sound.
  static Check Verify(std::span<const std::uint8_t> image, int model, Header& header);

  static std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);
};
