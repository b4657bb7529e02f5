#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ExchangeServer.h"
#include "LinkClock.h"
#include "platform/Clock.h"
#include "unit/VirtualEcu.h"

// One virtual time for the program's waits and the link's: a wait moves it on at once, and the
// unit moves on with it. A 40 s silence of the line costs no real time.
class VirtualTime final : public Clock, public LinkClock {
 public:
  std::uint64_t TickCount() override { return static_cast<std::uint64_t>(nowUs_ / 1000); }
  void Sleep(int ms) override { SleepUs(ms * 1000LL); }
  std::int64_t NowUs() override { return nowUs_; }
  void SleepUs(std::int64_t us) override;
  void OnPass(std::function<void(std::int64_t us)> hook) { onPass_ = std::move(hook); }

 private:
  std::int64_t nowUs_ = 1'000'000;
  std::function<void(std::int64_t)> onPass_;
};

// The unit's end of a serial line in memory (the peer of a MemoryTransport on the same virtual
// time): requests go to the unit's own exchange server, and the line plays what ecusim's does
// besides pacing: silence after a restart, and one drop after a given number of exchanges.
class VirtualLine {
 public:
  static constexpr int kRestartSilenceMs = 1000;

  VirtualLine(VirtualTime& time, VirtualEcu& unit);
  ~VirtualLine();
  VirtualLine(const VirtualLine&) = delete;
  VirtualLine& operator=(const VirtualLine&) = delete;

  // The line goes silent for `ms` once the unit answered `exchanges` requests in all (at once
  // when it has already); with
  // `replyLost` the last of them was carried out but its reply does not get through.
  void DropAfter(long exchanges, int ms, bool replyLost = false);
  long Exchanges() const { return server_.Exchanges(); }
  // The reply bytes to what the program sent; none while the line is silent.
  std::vector<std::uint8_t> Answer(const std::vector<std::uint8_t>& sent);

 private:
  void GoSilent(int ms);

  VirtualTime& time_;
  VirtualEcu& unit_;
  ExchangeServer server_;
  std::int64_t silentUntilUs_ = 0;
  std::int64_t unitLagUs_ = 0;  // time passed that the unit has not seen yet (under 1 ms)
  long dropAfter_ = 0;
  int dropMs_ = 0;
  bool replyLost_ = false;
};
