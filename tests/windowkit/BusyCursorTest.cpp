// The busy-cursor guard: whatever way a scope is left, the cursor from before comes back.

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

#include "windowkit/BusyCursor.h"

namespace {

// The override cursor's shape, or -1 when none is set.
int CursorShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr ? cursor->shape() : -1;
}

int BusyThenReturnEarly(bool early) {
  const BusyCursorGuard busy;
  if (early) return CursorShape();
  return -2;
}

TEST(BusyCursorGuard, RestoresTheCursorOnEveryWayOut) {
  ASSERT_EQ(CursorShape(), -1);
  EXPECT_EQ(BusyThenReturnEarly(true), Qt::WaitCursor);
  EXPECT_EQ(CursorShape(), -1) << "early return";
  EXPECT_THROW(
      {
        const BusyCursorGuard busy;
        throw std::runtime_error("transfer failed");
      },
      std::runtime_error);
  EXPECT_EQ(CursorShape(), -1) << "exception";

  {
    const BusyCursorGuard outer(Qt::BusyCursor);
    {
      const BusyCursorGuard inner;
      EXPECT_EQ(CursorShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(CursorShape(), Qt::BusyCursor) << "the inner guard leaves the outer cursor";
  }
  EXPECT_EQ(CursorShape(), -1);
}

}  // namespace
