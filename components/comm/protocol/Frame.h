#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One frame of the wire protocol (docs/link-protocol.md):
//
//   offset  size  field
//   0       1     start marker 0xA5
//   1       1     operation (requests 0x01 ... 0x7F; a reply carries its request's operation |
//   0x80) 2       1     sequence number (a reply echoes its request's) 3       2     payload length
//   L, little-endian, at most kMaxPayload 5       1     header check: CRC-8 of bytes 1 ... 4 6 L
//   payload 6 + L   2     CRC-16/CCITT-FALSE of bytes 1 ... 5 + L, little-endian
namespace wire {

inline constexpr std::uint8_t kStartMarker = 0xA5;
inline constexpr std::uint8_t kReplyFlag = 0x80;
inline constexpr std::size_t kHeaderSize = 6;
inline constexpr std::size_t kTrailerSize = 2;
inline constexpr std::size_t kFrameOverhead = kHeaderSize + kTrailerSize;
// The largest payload: a write of a whole vector of 255 elements, or a programming chunk.
inline constexpr std::size_t kMaxPayload = 1280;
inline constexpr std::size_t kMaxFrameSize = kFrameOverhead + kMaxPayload;

struct Frame {
  std::uint8_t operation = 0;
  std::uint8_t sequence = 0;
  std::vector<std::uint8_t> payload;

  bool IsReply() const { return (operation & kReplyFlag) != 0; }
  bool operator==(const Frame&) const = default;
};

// The bytes of a frame; an empty vector when the payload is longer than kMaxPayload.
std::vector<std::uint8_t> EncodeFrame(const Frame& frame);

}  // namespace wire
