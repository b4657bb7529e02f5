#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Frame.h"

namespace wire {

// Which frames a decoder hands out: the server takes requests, the library takes replies. Frames
// of the other direction (an echo of our own request, another device on the line) are foreign.
enum class FrameDirection { Requests, Replies };

// What a decoder threw away, for tests and diagnostics.
struct DecoderCounters {
  std::size_t garbageBytes = 0;  // bytes skipped while looking for a start marker
  std::size_t badHeaders = 0;    // start marker followed by a header failing its check
  std::size_t oversized = 0;     // header claiming more than kMaxPayload
  std::size_t badChecksums = 0;  // complete frame failing its CRC-16
  std::size_t foreign = 0;       // sound frame of the other direction or of an unknown operation
  std::size_t frames = 0;        // frames handed out
};

// Turns a byte stream into frames. Never trusts a length before the header check passed, never
// holds more than one frame's worth of bytes beyond what it has examined, and after any fault
// restarts its search one byte after the rejected start marker, so a frame hidden inside garbage
// or inside a damaged frame is still found.
class FrameDecoder {
 public:
  explicit FrameDecoder(FrameDirection accepted) : accepted_(accepted) {}

  void Feed(const std::uint8_t* data, std::size_t size);
  void Feed(const std::vector<std::uint8_t>& bytes) { Feed(bytes.data(), bytes.size()); }
  // The next sound frame of the accepted direction, or nothing until more bytes arrive.
  std::optional<Frame> Next();
  // Forgets buffered bytes (the counters stay).
  void Reset();

  std::size_t Buffered() const { return buffer_.size() - start_; }
  // Bytes still missing from the frame that starts the buffer, as far as its header tells (a
  // header that fails its check is not believed): lets a reader wait for them in one go.
  std::size_t Missing() const;
  const DecoderCounters& Counters() const { return counters_; }

 private:
  enum class Verdict { Frame, NeedMore, Skip };
  Verdict Examine(std::size_t& frameSize);
  bool Accepts(std::uint8_t operation) const;
  void Compact();

  FrameDirection accepted_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;  // first byte not yet examined
  DecoderCounters counters_;
};

}  // namespace wire
