#pragma once

#include <QElapsedTimer>

#include "platform/Clock.h"

// The wall clock. Sleep keeps the windows painted and lets posted notifications through, but
// takes no user input, so that a wait window stays alive while the thread is busy.
class RealClock final : public Clock {
 public:
  RealClock();
  std::uint64_t TickCount() override;
  void Sleep(int ms) override;

 private:
  QElapsedTimer elapsed_;
};
