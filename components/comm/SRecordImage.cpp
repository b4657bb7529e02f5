#include "SRecordImage.h"

#include <map>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of the hexadecimal digits after "Sn", or nothing when a digit is bad.
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexDigit(digits[i]);
    const int low = HexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

// Address width in bytes of a record type, 0 for a type that carries no data we keep, -1 for an
// unknown type.
int AddressBytes(char type) {
  switch (type) {
    case '1':
      return 2;
    case '2':
      return 3;
    case '3':
      return 4;
    case '0':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return 0;
    default:
      return -1;
  }
}

}  // namespace

std::optional<SRecordImage> SRecordImage::Parse(std::string_view text) {
  std::map<std::uint32_t, std::vector<std::uint8_t>> chunks;  // by address
  std::size_t total = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.size() < 4 || line[0] != 'S') return std::nullopt;
    const int width = AddressBytes(line[1]);
    if (width < 0) return std::nullopt;
    const auto bytes = HexBytes(line.substr(2));
    // bytes: count, address and data, checksum; count covers everything after itself.
    if (!bytes || bytes->empty() || (*bytes)[0] + 1u != bytes->size()) return std::nullopt;
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < bytes->size(); ++i) sum += (*bytes)[i];
    if (static_cast<std::uint8_t>(~sum) != bytes->back()) return std::nullopt;
    if (width == 0) continue;
    const std::size_t dataStart = 1 + static_cast<std::size_t>(width);
    if (bytes->size() < dataStart + 1) return std::nullopt;
    std::uint32_t address = 0;
    for (std::size_t i = 1; i < dataStart; ++i) address = (address << 8) | (*bytes)[i];
    std::vector<std::uint8_t> data(bytes->begin() + static_cast<std::ptrdiff_t>(dataStart),
                                   bytes->end() - 1);
    if (data.empty()) continue;
    if (static_cast<std::uint64_t>(address) + data.size() > 0x100000000ull) return std::nullopt;
    total += data.size();
    if (total > kMaxImageBytes || chunks.count(address) != 0) return std::nullopt;
    chunks.emplace(address, std::move(data));
  }
  if (chunks.empty()) return std::nullopt;

  // Overlaps are refused before the image is sized: a record may start first and still end
  // after a later one.
  std::uint64_t end = 0;  // first address after the records seen so far
  for (const auto& [address, data] : chunks) {
    if (address < end) return std::nullopt;
    end = static_cast<std::uint64_t>(address) + data.size();
  }
  SRecordImage image;
  image.baseAddress = chunks.begin()->first;
  const std::uint64_t span = end - image.baseAddress;
  if (span > kMaxImageBytes) return std::nullopt;
  image.bytes.assign(static_cast<std::size_t>(span), 0xFF);
  for (const auto& [address, data] : chunks) {
    std::copy(data.begin(), data.end(), image.bytes.begin() + (address - image.baseAddress));
  }
  return image;
}
