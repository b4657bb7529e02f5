#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "FrameDecoder.h"
#include "UnitDispatcher.h"

// The unit's end of the wire protocol, without timing: request bytes in, reply frames out. A
// request that repeats the previous one's sequence number and bytes is a retry of an exchange
// whose reply got lost: it gets the same reply again and is not carried out twice.
class ExchangeServer {
 public:
  explicit ExchangeServer(VirtualEcu& unit) : dispatcher_(unit) {}

  // Decodes what arrived; returns one reply frame per sound request, in order.
  std::vector<std::vector<std::uint8_t>> Take(const std::uint8_t* data, std::size_t size);
  // Forgets partial requests (after the line dropped).
  void Reset() { decoder_.Reset(); }
  // Every request carried out that may change the unit gets a line there (ChangeLog.h), written
  // before its reply leaves; none when null.
  void LogChangesTo(std::FILE* log) { changeLog_ = log; }

  long Exchanges() const { return exchanges_; }
  long Repeats() const { return repeats_; }
  const wire::DecoderCounters& Counters() const { return decoder_.Counters(); }

 private:
  std::vector<std::uint8_t> Answer(const wire::Frame& frame);

  UnitDispatcher dispatcher_;
  wire::FrameDecoder decoder_{wire::FrameDirection::Requests};
  wire::Frame lastRequest_;
  std::vector<std::uint8_t> lastReply_;
  long exchanges_ = 0;
  long repeats_ = 0;
  std::FILE* changeLog_ = nullptr;
};
