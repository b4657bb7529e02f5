/*
 * Buffers received bytes and pulls frames out of them. Next scans to a start marker and Examine
 * checks the header CRC, the length and the frame CRC; a failed candidate advances one byte past
 * its marker. start_ marks the consumed front, which Compact erases before new bytes are fed or
 * once the buffer is scanned out. Frames of the wrong direction or an unknown operation are
 * consumed and counted as foreign.
 */
#include "FrameDecoder.h"

#include <algorithm>

#include "Checksums.h"
#include "Operations.h"

namespace wire {

void FrameDecoder::Feed(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // Erasing the consumed front here keeps the buffer from growing over many frames.
  Compact();
  buffer_.insert(buffer_.end(), data, data + size);
}

void FrameDecoder::Reset() {
  buffer_.clear();
  start_ = 0;
}

void FrameDecoder::Compact() {
  if (start_ == 0) return;
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
  start_ = 0;
}

bool FrameDecoder::Accepts(std::uint8_t operation) const {
  const bool reply = (operation & kReplyFlag) != 0;
  // A reply decoder takes only frames with the reply flag, and a request decoder only frames
  // without it.
  if (reply != (accepted_ == FrameDirection::Replies)) return false;
  return IsKnownOperation(static_cast<std::uint8_t>(operation & ~kReplyFlag));
}

FrameDecoder::Verdict FrameDecoder::Examine(std::size_t& frameSize) {
  const std::uint8_t* at = buffer_.data() + start_;
  const std::size_t available = buffer_.size() - start_;
  if (available < kHeaderSize) return Verdict::NeedMore;
  // The header CRC is checked before the length is trusted, so a damaged length cannot hold the
  // decoder waiting for bytes that never come.
  if (checksums::Crc8(at + 1, 4) != at[5]) {
    ++counters_.badHeaders;
    return Verdict::Skip;
  }
  const std::size_t length =
      static_cast<std::size_t>(at[3]) | (static_cast<std::size_t>(at[4]) << 8);
  if (length > kMaxPayload) {
    ++counters_.oversized;
    return Verdict::Skip;
  }
  frameSize = kFrameOverhead + length;
  if (available < frameSize) return Verdict::NeedMore;
  const std::uint16_t expected = checksums::Crc16(at + 1, kHeaderSize - 1 + length);
  const std::uint16_t received =
      static_cast<std::uint16_t>(at[frameSize - 2] | (at[frameSize - 1] << 8));
  if (expected != received) {
    ++counters_.badChecksums;
    return Verdict::Skip;
  }
  return Verdict::Frame;
}

std::size_t FrameDecoder::Missing() const {
  const std::size_t available = Buffered();
  // Reports how many bytes the current candidate still lacks. With 4 header bytes buffered it is
  // 2; with a sound header of length 10 and 12 bytes buffered it is 18 - 12 = 6. Where nothing
  // more is needed to decide, it is 1.
  if (available == 0 || buffer_[start_] != kStartMarker) return 1;
  if (available < kHeaderSize) return kHeaderSize - available;
  const std::uint8_t* at = buffer_.data() + start_;
  if (checksums::Crc8(at + 1, 4) != at[5]) return 1;
  const std::size_t length =
      static_cast<std::size_t>(at[3]) | (static_cast<std::size_t>(at[4]) << 8);
  if (length > kMaxPayload) return 1;
  return available < kFrameOverhead + length ? kFrameOverhead + length - available : 1;
}

std::optional<Frame> FrameDecoder::Next() {
  while (start_ < buffer_.size()) {
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
    const auto marker = std::find(begin, buffer_.end(), kStartMarker);
    counters_.garbageBytes += static_cast<std::size_t>(marker - begin);
    start_ = static_cast<std::size_t>(marker - buffer_.begin());
    if (marker == buffer_.end()) break;

    std::size_t frameSize = 0;
    const Verdict verdict = Examine(frameSize);
    if (verdict == Verdict::NeedMore) return std::nullopt;
    if (verdict == Verdict::Skip) {
      // Stepping past only the marker, not the claimed frame length, keeps a real frame that
      // starts inside a damaged one.
      ++start_;  // look for another start marker after this one
      continue;
    }
    const std::uint8_t* at = buffer_.data() + start_;
    Frame frame;
    frame.operation = at[1];
    frame.sequence = at[2];
    frame.payload.assign(at + kHeaderSize, at + frameSize - kTrailerSize);
    start_ += frameSize;
    if (!Accepts(frame.operation)) {
      ++counters_.foreign;
      continue;
    }
    ++counters_.frames;
    return frame;
  }
  Compact();
  return std::nullopt;
}

}  // namespace wire
