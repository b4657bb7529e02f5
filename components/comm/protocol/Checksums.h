#pragma once

#include <cstddef>
#include <cstdint>

// The three checks of the wire protocol.
namespace checksums {

// CRC-8, polynomial 0x07, initial value 0: guards a frame's header (operation, sequence, length).
std::uint8_t Crc8(const std::uint8_t* data, std::size_t size);
// CRC-16/CCITT-FALSE (polynomial 0x1021, initial value 0xFFFF, no reflection): guards a frame.
std::uint16_t Crc16(const std::uint8_t* data, std::size_t size);
// CRC-32 (IEEE 802.3, reflected, as zlib computes it): guards a whole firmware image.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t previous = 0);

}  // namespace checksums
