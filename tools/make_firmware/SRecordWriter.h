#pragma once

#include <cstdint>
#include <span>
#include <string>

// Motorola S-record text of a binary image, as firmware files carry it: an S0 header, S3 data
// records of 32 bytes each placed from `base` on, and an S7 end record; lines end in CR LF.
std::string SRecordText(std::span<const std::uint8_t> image, std::uint32_t base = 0);
