#pragma once

#include <functional>

#include "platform/Clock.h"

// A clock that moves only when the program sleeps: a 20 s wait costs no real time. A hook runs
// after every sleep, so that a test can let a simulated unit move on in step with the program.
class VirtualClock final : public Clock {
 public:
  std::uint64_t TickCount() override { return now_; }
  void Sleep(int ms) override;

  void Advance(int ms) { Sleep(ms); }
  std::uint64_t TotalSlept() const { return slept_; }
  void SetAfterSleep(std::function<void(std::uint64_t now)> hook) { afterSleep_ = std::move(hook); }

 private:
  std::uint64_t now_ = 1000;
  std::uint64_t slept_ = 0;
  std::function<void(std::uint64_t)> afterSleep_;
};
