#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Firmware buffers as the program hands them to the library: a 32-bit length, then the text.
std::vector<std::uint8_t> ProgramBuffer(const std::string& text);
// S3 records (32-bit addresses, 32 data bytes each) placing `image` at address `base`.
std::string SRecordsOf(const std::vector<std::uint8_t>& image, std::uint32_t base = 0);
