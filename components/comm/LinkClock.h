#pragma once

#include <cstdint>

// The time the link waits by: reply time-outs, pauses between attempts, the reconnection
// interval. The real one sleeps; a bench or test may give a virtual one, so that long silences
// of the unit cost no real time.
class LinkClock {
 public:
  virtual ~LinkClock() = default;
  // A monotonic time in microseconds; only differences count.
  virtual std::int64_t NowUs() = 0;
  virtual void SleepUs(std::int64_t us) = 0;

  // The steady clock of the system.
  static LinkClock& Real();
};
