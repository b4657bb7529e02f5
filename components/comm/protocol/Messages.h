#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Frame.h"
#include "Operations.h"

// The payloads of requests and replies, one plain struct each; which fields an operation uses is
// listed in docs/link-protocol.md. Parsers check every length and count: a payload that is short,
// long, or claims more elements than it carries is rejected whole.
namespace wire {

inline constexpr std::size_t kIdentityBytes = 5;
inline constexpr std::size_t kMaxElements = 255;       // N of a data code is 8 bits wide
inline constexpr std::size_t kMaxCommandBytes = 256;   // request or reply of a command
inline constexpr std::size_t kMaxBlockBytes = 1024;    // a live block
inline constexpr std::size_t kMaxProgramChunk = 1024;  // bytes of one ProgramData request

// Bits of the Identify reply's flags byte.
inline constexpr std::uint8_t kFlagReady = 0x01;
inline constexpr std::uint8_t kFlagApplicationValid = 0x02;

struct Request {
  Operation operation = Operation::Identify;
  std::uint32_t code = 0;
  std::uint16_t index = 0;             // element index; row of WriteCell and WriteRow
  std::uint16_t column = 0;            // WriteCell
  std::uint16_t capacity = 0;          // ReadBlock: the most bytes the caller can take
  std::int32_t value = 0;              // Write, WriteElement, WriteCell
  std::vector<std::int32_t> values{};  // WriteRow, WriteBlock
  std::uint8_t command = 0;            // Command
  std::vector<std::uint8_t> bytes{};   // Command, ProgramData
  std::uint32_t offset = 0;            // ProgramData: offset; ProgramCommit: image length
  std::uint32_t checksum = 0;          // ProgramCommit: CRC-32 of the image

  bool operator==(const Request&) const = default;
};

struct Reply {
  Status status = Status::Ok;
  std::array<std::uint8_t, kIdentityBytes> identity{};  // Identify
  std::uint8_t flags = 0;                               // Identify
  std::vector<std::int32_t> values{};                   // Read, ReadElement
  std::vector<std::uint8_t> bytes{};                    // ReadBlock, Command
  std::int32_t result = 0;                              // ProgramCommit

  bool operator==(const Reply&) const = default;
};

// Payload of a request; empty optional when a field exceeds its limit.
std::optional<std::vector<std::uint8_t>> EncodeRequest(const Request& request);
// A request frame's payload, checked against the shape of its operation.
std::optional<Request> ParseRequest(const Frame& frame);

std::optional<std::vector<std::uint8_t>> EncodeReply(Operation operation, const Reply& reply);
// A reply payload for `operation`. A reply whose status is not Ok carries nothing else.
std::optional<Reply> ParseReply(Operation operation, const std::vector<std::uint8_t>& payload);

}  // namespace wire
