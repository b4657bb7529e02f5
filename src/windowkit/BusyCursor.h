#pragma once

#include <Qt>

// The program's busy cursor for the lifetime of the guard: set at construction, restored at
// destruction, so an early return or an exception cannot leave it behind. Guards nest; each
// restores only the cursor it set.
class BusyCursorGuard {
 public:
  explicit BusyCursorGuard(Qt::CursorShape shape = Qt::WaitCursor);
  ~BusyCursorGuard();
  BusyCursorGuard(const BusyCursorGuard&) = delete;
  BusyCursorGuard& operator=(const BusyCursorGuard&) = delete;
};
