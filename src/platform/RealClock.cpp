/*
 * Reports milliseconds since construction from a monotonic elapsed timer, and waits in slices that
 * keep a running Qt event loop serving non-input events.
 */
#include "platform/RealClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

RealClock::RealClock() {
  elapsed_.start();
}

std::uint64_t RealClock::TickCount() {
  return static_cast<std::uint64_t>(elapsed_.elapsed());
}

void RealClock::Sleep(int ms) {
  if (ms <= 0) return;
  QDeadlineTimer deadline(ms);
  // Without an application object there is no event loop to serve, so the thread just sleeps.
  if (QCoreApplication::instance() == nullptr) {
    QThread::msleep(static_cast<unsigned long>(ms));
    return;
  }
  constexpr int kSliceMs = 10;  // short enough to keep a wait window responsive to repaints
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(
        QEventLoop::ExcludeUserInputEvents,
        static_cast<int>(std::min<qint64>(kSliceMs, deadline.remainingTime())));
    QThread::msleep(
        static_cast<unsigned long>(std::min<qint64>(kSliceMs, deadline.remainingTime())));
  }
}
