/*
 * Runs one request and reply exchange over the transport. Exchange encodes and frames the request
 * under a new sequence number, sets a time-out from the reply time-out plus the wire time, and
 * calls Attempt up to `attempts` times with a settle pause between. Attempt sends the frame and
 * sleeps for the shortest exchange time. It then alternates between draining decoded frames and
 * receiving bytes until a matching reply arrives or time runs out. Every wait goes through clock_,
 * and counters_ tally exchanges, attempts, bytes and stale replies.
 */
#include "LinkSession.h"

#include <QRandomGenerator>
#include <algorithm>

#include "DataCode.h"

namespace {

// The longest reply payload an operation can bring, for its wire time.
int LongestReplyPayload(const wire::Request& request) {
  switch (request.operation) {
    case wire::Operation::Identify:
      return 1 + static_cast<int>(wire::kIdentityBytes) + 1;
    case wire::Operation::Read:
    case wire::Operation::ReadElement:
      // An upper bound in bytes: e.g. a Read of 5 elements allows 3 + 20 = 23.
      return 3 + 4 * wire::DataCode{request.code}.Elements();
    case wire::Operation::ReadBlock:
      return 3 + std::min<int>(request.capacity, wire::kMaxBlockBytes);
    case wire::Operation::Command:
      return 1 + static_cast<int>(wire::kMaxCommandBytes);
    case wire::Operation::ProgramCommit:
      return 5;
    default:
      return 1;
  }
}

}  // namespace

void LinkSession::Restart() {
  // A random start makes it unlikely that a reply left over from an earlier session carries the
  // expected sequence.
  sequence_ = static_cast<std::uint8_t>(QRandomGenerator::global()->bounded(256));
  decoder_.Reset();
}

ExchangeResult LinkSession::Exchange(const wire::Request& request, int attempts,
                                     int replyTimeoutMs) {
  ExchangeResult result;
  const auto payload = wire::EncodeRequest(request);
  // An encoding failure touches neither the line nor the sequence number.
  if (!payload) {
    result.error = ExchangeError::BadRequest;
    return result;
  }
  // The sequence advances once per exchange, not per attempt, so a late reply to an earlier
  // attempt of the same exchange is still accepted.
  ++sequence_;
  const std::vector<std::uint8_t> frame =
      wire::EncodeFrame({static_cast<std::uint8_t>(request.operation), sequence_, *payload});
  const int wireBytes =
      static_cast<int>(frame.size() + wire::kFrameOverhead) + LongestReplyPayload(request);
  const int timeoutMs = replyTimeoutMs + timing_.WireTimeMs(wireBytes);
  ++counters_.exchanges;

  result.error = ExchangeError::NoReply;
  // At least one attempt is made even for 0 attempts; the error returned is that of the last
  // attempt, e.g. BadReply then NoReply gives NoReply.
  for (int attempt = 0; attempt < std::max(1, attempts); ++attempt) {
    if (attempt > 0) clock_->SleepUs(timing_.settleMs * 1000LL);
    // Whatever is still on the line belongs to an earlier exchange or is noise.
    transport_.DiscardInput();
    decoder_.Reset();
    const AttemptOutcome outcome = Attempt(frame, request.operation, timeoutMs, result.reply);
    if (outcome == AttemptOutcome::Reply) {
      result.error = ExchangeError::None;
      return result;
    }
    // A lost device ends the exchange without further attempts.
    if (outcome == AttemptOutcome::DeviceLost) {
      result.error = ExchangeError::DeviceLost;
      return result;
    }
    result.error =
        outcome == AttemptOutcome::BadReply ? ExchangeError::BadReply : ExchangeError::NoReply;
  }
  return result;
}

LinkSession::AttemptOutcome LinkSession::Attempt(const std::vector<std::uint8_t>& frame,
                                                 wire::Operation operation, int timeoutMs,
                                                 wire::Reply& reply) {
  ++counters_.attempts;
  if (!transport_.Send(frame)) return AttemptOutcome::DeviceLost;
  counters_.bytesSent += static_cast<long>(frame.size());
  const auto expectedOperation = static_cast<std::uint8_t>(operation) | wire::kReplyFlag;

  const std::int64_t startUs = clock_->NowUs();
  const auto elapsedMs = [&] { return (clock_->NowUs() - startUs) / 1000; };
  // No reply can be complete before the request and the shortest reply crossed the line.
  const auto shortestExchange = static_cast<qint64>(frame.size() + wire::kFrameOverhead);
  // 10'000'000 / baudRate is microseconds per 10 bits per byte: a 20-byte exchange at 9600 baud
  // sleeps about 20833 µs, never longer than the time-out.
  clock_->SleepUs(
      std::min<qint64>(shortestExchange * 10'000'000 / timing_.baudRate, timeoutMs * 1000LL));
  std::vector<std::uint8_t> bytes;
  bool lastLook = false;  // the time is up: what already arrived is still examined once
  while (true) {
    while (auto received = decoder_.Next()) {
      // Frames with another sequence or operation are counted as stale and skipped.
      if (received->sequence != sequence_ || received->operation != expectedOperation) {
        ++counters_.staleReplies;
        continue;
      }
      auto parsed = wire::ParseReply(operation, received->payload);
      // A matching frame whose payload does not parse ends the attempt at once instead of waiting
      // for another.
      if (!parsed) return AttemptOutcome::BadReply;
      reply = std::move(*parsed);
      return AttemptOutcome::Reply;
    }
    if (lastLook) return AttemptOutcome::NoReply;
    const int left = std::max(0, static_cast<int>(timeoutMs - elapsedMs()));
    lastLook = left == 0;
    // Part of a frame is in: its other bytes need their wire time anyway, so wait for them in
    // one sleep instead of waking for every byte.
    const int missing = static_cast<int>(decoder_.Missing());
    if (!lastLook && missing > 1 && decoder_.Buffered() > 0) {
      // With 11 bytes missing at 9600 baud this sleeps about 10417 µs; the last byte is left to
      // Receive.
      const qint64 waitUs = static_cast<qint64>(missing - 1) * 10'000'000 / timing_.baudRate;
      clock_->SleepUs(std::min<qint64>(waitUs, left * 1000LL));
    }
    bytes.clear();
    const int stillLeft = std::max(0, static_cast<int>(timeoutMs - elapsedMs()));
    // Receive gets only the time still left; a false return counts as a lost device.
    if (!transport_.Receive(bytes, stillLeft)) return AttemptOutcome::DeviceLost;
    counters_.bytesReceived += static_cast<long>(bytes.size());
    decoder_.Feed(bytes);
  }
}
