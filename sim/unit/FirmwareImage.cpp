/*
 * Builds and checks firmware images: a 16-byte header with magic, format, model, version, payload
 * length and CRC-32, then the payload. The CRC is taken in two pieces, the header up to the CRC
 * field and then the payload, so the field itself is left out. Verify checks in header order and
 * reports the first failure.
 */
#include "unit/FirmwareImage.h"

#include <algorithm>

namespace {

constexpr std::size_t kFormatAt = 4;
constexpr std::size_t kModelAt = 5;
constexpr std::size_t kMajorAt = 6;
constexpr std::size_t kMinorAt = 7;
constexpr std::size_t kLengthAt = 8;
constexpr std::size_t kCrcAt = 12;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get32(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return value;
}

std::uint32_t ImageCrc(std::span<const std::uint8_t> image) {
  // Bytes 12-15 hold the CRC itself, so they are skipped; passing the first result as the start
  // value continues the same CRC.
  const std::uint32_t head = FirmwareImage::Crc32(0, image.first(kCrcAt));
  return FirmwareImage::Crc32(head, image.subspan(FirmwareImage::kHeaderSize));
}

}  // namespace

std::uint32_t FirmwareImage::Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  // Inverting in and out lets a call resume: Crc32(Crc32(0, a), b) equals Crc32(0, a followed by
  // b).
  crc = ~crc;
  for (const std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::vector<std::uint8_t> FirmwareImage::Build(const Header& header,
                                               std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> image(kHeaderSize + payload.size(), 0);
  std::copy(kMagic.begin(), kMagic.end(), image.begin());
  std::copy(payload.begin(), payload.end(), image.begin() + kHeaderSize);
  image[kFormatAt] = kFormatVersion;
  image[kModelAt] = static_cast<std::uint8_t>(header.model);
  image[kMajorAt] = static_cast<std::uint8_t>(header.firmwareMajor);
  image[kMinorAt] = static_cast<std::uint8_t>(header.firmwareMinor);
  // The length goes in before the CRC is taken, since the CRC covers it.
  Put32(image, kLengthAt, static_cast<std::uint32_t>(payload.size()));
  Put32(image, kCrcAt, ImageCrc(image));
  return image;
}

FirmwareImage::Check FirmwareImage::Verify(std::span<const std::uint8_t> image, int model,
                                           Header& header) {
  if (image.size() < kHeaderSize) return Check::TooShort;
  if (!std::equal(kMagic.begin(), kMagic.end(), image.begin())) return Check::BadMagic;
  if (image[kFormatAt] != kFormatVersion) return Check::BadFormat;
  if (image[kModelAt] != model) return Check::WrongModel;
  const std::uint32_t length = Get32(image, kLengthAt);
  // A 100-byte payload makes a 116-byte image. There, a length field of 101, or any length over 1
  // MiB, gives BadLength.
  if (length > kMaxPayload || length != image.size() - kHeaderSize) return Check::BadLength;
  if (Get32(image, kCrcAt) != ImageCrc(image)) return Check::BadChecksum;
  // The header is written only for a sound image.
  header = {image[kModelAt], image[kMajorAt], image[kMinorAt]};
  return Check::Ok;
}
