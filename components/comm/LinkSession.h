#pragma once

#include <cstdint>

#include "FrameDecoder.h"
#include "LinkClock.h"
#include "LinkTiming.h"
#include "LinkTransport.h"
#include "Messages.h"

// Why an exchange brought no reply.
enum class ExchangeError {
  None,
  NoReply,     // no sound reply of this exchange within the time-outs of every attempt
  BadReply,    // a sound reply frame whose payload does not fit the operation
  DeviceLost,  // the device failed or is not open
  BadRequest,  // the request cannot be encoded (too long)
};

struct ExchangeResult {
  ExchangeError error = ExchangeError::None;
  wire::Reply reply;
  bool Ok() const { return error == ExchangeError::None; }
};

// Figures of the traffic, for the benchmark and tests.
struct SessionCounters {
  long exchanges = 0;
  long attempts = 0;
  long bytesSent = 0;
  long bytesReceived = 0;
  long staleReplies = 0;  // sound replies of another sequence number or operation
};

// Request and reply over a transport: sends a request frame, waits for the reply with the same
// operation and sequence number, and retries with the same sequence number after a time-out or
// a damaged reply (the unit answers a repeated request with the reply it gave, so a retry never
// does a thing twice).
class LinkSession {
 public:
  explicit LinkSession(LinkTransport& transport) : transport_(transport) {}

  // A new sequence (random start) and an empty decoder, after opening the device.
  void Restart();
  ExchangeResult Exchange(const wire::Request& request, int attempts, int replyTimeoutMs);

  void SetTiming(const LinkTiming& timing) { timing_ = timing; }
  void SetClock(LinkClock& clock) { clock_ = &clock; }
  LinkClock& Clock() const { return *clock_; }
  const LinkTiming& Timing() const { return timing_; }
  const SessionCounters& Counters() const { return counters_; }
  const wire::DecoderCounters& DecoderCounters() const { return decoder_.Counters(); }

 private:
  enum class AttemptOutcome { Reply, NoReply, BadReply, DeviceLost };
  AttemptOutcome Attempt(const std::vector<std::uint8_t>& frame, wire::Operation operation,
                         int timeoutMs, wire::Reply& reply);

  LinkTransport& transport_;
  LinkTiming timing_;
  LinkClock* clock_ = &LinkClock::Real();
  wire::FrameDecoder decoder_{wire::FrameDirection::Replies};
  std::uint8_t sequence_ = 0;
  SessionCounters counters_;
};
