/*
 * Virtual time moves only through sleeps, each passing its step to one hook. A VirtualLine
 * installs that hook to advance its unit, and it answers requests through the unit's exchange
 * server unless a restart or a planned drop has silenced the line.
 */
#include "VirtualLine.h"

void VirtualTime::SleepUs(std::int64_t us) {
  if (us <= 0) return;
  nowUs_ += us;
  if (onPass_) onPass_(us);
}

VirtualLine::VirtualLine(VirtualTime& time, VirtualEcu& unit)
    : time_(time), unit_(unit), server_(unit) {
  time_.OnPass([this](std::int64_t us) {
    // Carries sub-millisecond remainders forward: 2500 µs pass as Advance(2), with 500 µs kept for
    // the next pass.
    unitLagUs_ += us;
    const std::int64_t ms = unitLagUs_ / 1000;
    if (ms == 0) return;
    unit_.Advance(static_cast<int>(ms));
    unitLagUs_ -= ms * 1000;
  });
}

VirtualLine::~VirtualLine() {
  // Clears the hook so that the time never calls into a destroyed line.
  time_.OnPass({});
}

void VirtualLine::DropAfter(long exchanges, int ms, bool replyLost) {
  if (exchanges <= server_.Exchanges()) {  // the next request is the first one lost
    GoSilent(ms);
    return;
  }
  dropAfter_ = exchanges;
  dropMs_ = ms;
  replyLost_ = replyLost;
}

void VirtualLine::GoSilent(int ms) {
  silentUntilUs_ = time_.NowUs() + ms * 1000LL;
  server_.Reset();
}

std::vector<std::uint8_t> VirtualLine::Answer(const std::vector<std::uint8_t>& sent) {
  std::vector<std::uint8_t> bytes;
  if (time_.NowUs() < silentUntilUs_) return bytes;  // a silent line hears nothing
  for (const auto& reply : server_.Take(sent.data(), sent.size())) {
    // The exchange that reaches dropAfter_ is carried out; only with replyLost is its reply
    // withheld.
    const bool dropping = dropAfter_ > 0 && server_.Exchanges() >= dropAfter_;
    if (!dropping || !replyLost_) bytes.insert(bytes.end(), reply.begin(), reply.end());
    if (unit_.TakeRestartRequest()) {
      GoSilent(kRestartSilenceMs);
      break;
    }
    if (dropping) {
      dropAfter_ = 0;
      GoSilent(dropMs_);
      break;
    }
  }
  return bytes;
}
