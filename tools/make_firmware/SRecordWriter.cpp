/*
 * Converts a binary image into Motorola S-record text. SRecordText emits an S0 header, then one S3
 * record per 32-byte chunk with a 4-byte big-endian load address, then an S7 end record. Record
 * frames each record with its count and checksum and writes it in hex.
 */
#include "SRecordWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kDataPerRecord = 32;
constexpr std::size_t kAddressBytes = 4;  // S3 and S7
constexpr std::size_t kChecksumBytes = 1;

// One record: type, count, the fields, and the ones' complement of their sum with the count.
std::string Record(char type, const std::vector<std::uint8_t>& fields) {
  // The count covers the fields plus the checksum: 4 address bytes and 32 data bytes give 37.
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(fields.size() + kChecksumBytes)};
  bytes.insert(bytes.end(), fields.begin(), fields.end());
  unsigned sum = 0;
  for (const std::uint8_t byte : bytes) sum += byte;
  // The cast keeps the low byte, the ones' complement of the sum modulo 256.
  bytes.push_back(static_cast<std::uint8_t>(~sum));
  std::string line{'S', type};
  char hex[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", byte);
    line += hex;
  }
  return line + "\r\n";
}

std::vector<std::uint8_t> Address(std::uint32_t address) {
  std::vector<std::uint8_t> bytes;
  // i runs from 3 down to 0, so the most significant byte comes first.
  for (std::size_t i = kAddressBytes; i-- > 0;) {
    bytes.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
  }
  return bytes;
}

}  // namespace

std::string SRecordText(std::span<const std::uint8_t> image, std::uint32_t base) {
  std::string text = Record('0', {0, 0, 'E', 'C', 'F', 'W'});
  for (std::size_t offset = 0; offset < image.size(); offset += kDataPerRecord) {
    // The last chunk may be short: a 70-byte image gives chunks of 32, 32 and 6 bytes.
    const std::size_t n = std::min(kDataPerRecord, image.size() - offset);
    std::vector<std::uint8_t> fields = Address(static_cast<std::uint32_t>(base + offset));
    const auto data = image.subspan(offset, n);
    fields.insert(fields.end(), data.begin(), data.end());
    text += Record('3', fields);
  }
  return text + Record('7', Address(0));
}
