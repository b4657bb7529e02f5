/*
 * Supplies the process-wide real clock: microseconds from steady_clock, and sleeps of the calling
 * thread.
 */
#include "LinkClock.h"

#include <chrono>
#include <thread>

namespace {

class RealLinkClock final : public LinkClock {
 public:
  std::int64_t NowUs() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void SleepUs(std::int64_t us) override {
    // A zero or negative duration returns at once.
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
};

}  // namespace

LinkClock& LinkClock::Real() {
  // One function-local instance, created on first use and shared by every caller.
  static RealLinkClock clock;
  return clock;
}
