#pragma once

#include <cstdint>

// Time as the program sees it. Every wait of the program (restarting control unit, link
// recovery, calibration steps) goes through this port, so that tests run a 20 s wait on a
// virtual clock in no real time.
class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since an arbitrary start; never goes backwards.
  virtual std::uint64_t TickCount() = 0;
  // Blocks the calling (user-interface) thread for `ms` milliseconds.
  virtual void Sleep(int ms) = 0;
};
