#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "FrameDecoder.h"
#include "Messages.h"

// The far end of a MemoryTransport: decodes the link's requests with the real codec, answers
// them through `answer`, and can misbehave on demand. Counts what it saw.
class ScriptedPeer {
 public:
  using Answer = std::function<std::optional<wire::Reply>(const wire::Request&)>;

  explicit ScriptedPeer(Answer answer) : answer_(std::move(answer)) {}

  // Bytes of the link in, bytes of the reply out (the MemoryTransport's peer function).
  std::vector<std::uint8_t> operator()(const std::vector<std::uint8_t>& sent);

  int silentReplies = 0;   // the next n requests get no reply
  int garbledReplies = 0;  // the next n replies have one byte flipped
  int staleReplies = 0;    // the next n replies are preceded by a sound reply of another sequence
  bool silent = false;     // no reply at all from now on

  std::vector<wire::Request> requests;  // every request decoded, retries included

 private:
  Answer answer_;
  wire::FrameDecoder decoder_{wire::FrameDirection::Requests};
};

// A small unit for the library tests: scalars and vectors by data code, with per-code statuses.
struct TableUnit {
  std::map<std::uint32_t, std::vector<std::int32_t>> values;
  std::map<std::uint32_t, wire::Status> statuses;  // codes answered with this status
  std::array<std::uint8_t, wire::kIdentityBytes> identity{7, 30, 8, 4, 0};
  std::uint8_t flags = wire::kFlagReady | wire::kFlagApplicationValid;
  std::vector<std::uint8_t> image;  // bytes received by ProgramData
  std::int32_t programResult = 0;
  std::uint32_t committedChecksum = 0;

  std::optional<wire::Reply> Answer(const wire::Request& request);
};
