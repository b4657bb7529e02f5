/*
 * Builds test firmware inputs. ProgramBuffer prefixes text with its byte count, and SRecordsOf
 * splits a byte image into S3 records between a fixed header record and a fixed end record.
 */
#include "ProgramBuffers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::vector<std::uint8_t> ProgramBuffer(const std::string& text) {
  std::vector<std::uint8_t> buffer(4 + text.size());
  const auto length = static_cast<std::uint32_t>(text.size());
  // The length is copied with memcpy, so the prefix takes the host's byte order and not a fixed
  // one.
  std::memcpy(buffer.data(), &length, 4);
  std::memcpy(buffer.data() + 4, text.data(), text.size());
  return buffer;
}

std::string SRecordsOf(const std::vector<std::uint8_t>& image, std::uint32_t base) {
  constexpr std::size_t kPerRecord = 32;
  std::string text = "S00600004844521B\n";
  char hex[3];
  for (std::size_t offset = 0; offset < image.size(); offset += kPerRecord) {
    // The last record takes the remainder, so 70 bytes give records of 32, 32 and 6 bytes.
    const std::size_t n = std::min(kPerRecord, image.size() - offset);
    const auto address = static_cast<std::uint32_t>(base + offset);
    // The count byte covers four address bytes, the data and the checksum: 32 data bytes give 37.
    std::vector<std::uint8_t> fields = {
        static_cast<std::uint8_t>(n + 5), static_cast<std::uint8_t>(address >> 24),
        static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 8),
        static_cast<std::uint8_t>(address)};
    fields.insert(fields.end(), image.begin() + static_cast<std::ptrdiff_t>(offset),
                  image.begin() + static_cast<std::ptrdiff_t>(offset + n));
    unsigned sum = 0;
    for (std::uint8_t byte : fields) sum += byte;
    // The checksum is the ones' complement of the low byte of the sum of the count, address and
    // data bytes.
    fields.push_back(static_cast<std::uint8_t>(~sum));
    text += "S3";
    for (std::uint8_t byte : fields) {
      std::snprintf(hex, sizeof hex, "%02X", byte);
      text += hex;
    }
    // Data records end in CR LF, while the header and end records end in LF alone.
    text += "\r\n";
  }
  return text + "S70500000000FA\n";
}
