/*
 * Builds a frame's bytes: marker, operation, sequence, little-endian length, and a CRC-8 of those
 * four bytes. Then come the payload and a little-endian CRC-16 over everything after the marker.
 */
#include "Checksums.h"
#include "Frame.h"

namespace wire {

std::vector<std::uint8_t> EncodeFrame(const Frame& frame) {
  // This check comes first because the 16-bit cast of the length below holds only for payloads
  // within kMaxPayload.
  if (frame.payload.size() > kMaxPayload) return {};
  const auto length = static_cast<std::uint16_t>(frame.payload.size());
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kFrameOverhead + length);
  bytes.push_back(kStartMarker);
  bytes.push_back(frame.operation);
  bytes.push_back(frame.sequence);
  bytes.push_back(static_cast<std::uint8_t>(length & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(length >> 8));
  bytes.push_back(checksums::Crc8(bytes.data() + 1, 4));
  bytes.insert(bytes.end(), frame.payload.begin(), frame.payload.end());
  const std::uint16_t crc = checksums::Crc16(bytes.data() + 1, bytes.size() - 1);
  bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
  return bytes;
}

}  // namespace wire
