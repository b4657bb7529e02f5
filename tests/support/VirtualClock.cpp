/*
 * Moves virtual time only for positive sleeps, then runs the hook.
 */
#include "support/VirtualClock.h"

void VirtualClock::Sleep(int ms) {
  if (ms <= 0) return;
  now_ += static_cast<std::uint64_t>(ms);
  slept_ += static_cast<std::uint64_t>(ms);
  if (afterSleep_) afterSleep_(now_);
}
