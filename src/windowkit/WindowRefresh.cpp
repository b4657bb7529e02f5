/*
 * Switches the data store from its own timer to a window-owned timer and back. A pause counter and
 * the last link notice decide when that timer may run.
 */
#include "windowkit/WindowRefresh.h"

#include <utility>

#include "link/Iodata.h"
#include "platform/WindowMessages.h"

WindowRefresh::WindowRefresh(TStreamDati& data, int intervalMs, std::uint32_t liveCode,
                             std::function<void()> onTick, WhileLinkClosed whileLinkClosed)
    : data_(data),
      liveCode_(liveCode),
      onTick_(std::move(onTick)),
      whileLinkClosed_(whileLinkClosed) {
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &WindowRefresh::Tick);
}

WindowRefresh::~WindowRefresh() {
  Stop();
}

void WindowRefresh::Start() {
  if (started_) return;
  started_ = true;
  // The window's live code is selected before its own timer takes over from TimerIO.
  data_.SetLiveCode(liveCode_);
  data_.TimerIO.stop();
  // Pauses left over from an earlier run are dropped.
  pauses_ = 0;
  if (LinkAllowsTicks()) timer_.start();
}

void WindowRefresh::Stop() {
  if (!started_) return;
  started_ = false;
  timer_.stop();
  data_.SetLiveCode(TStreamDati::kSerialWatchCode);
  data_.TimerIO.start();
}

bool WindowRefresh::LinkNotice(std::intptr_t lParam) {
  if (lParam != kNotifyLinkClosed && lParam != kNotifyLinkOpened) return false;
  // The link state is recorded even when not started, so a later Start already knows whether the
  // link is closed.
  linkClosed_ = lParam == kNotifyLinkClosed;
  if (!started_) return true;
  if (linkClosed_) {
    // With KeepTicking the timer keeps running on a closed link.
    if (!LinkAllowsTicks()) timer_.stop();
  } else {
    data_.TimerIO.stop();  // the connection starts it when it opens a link
    // An open link does not restart the timer while a pause is still held.
    if (pauses_ == 0) timer_.start();
  }
  return true;
}

void WindowRefresh::Pause() {
  ++pauses_;
  timer_.stop();
}

void WindowRefresh::Resume() {
  // An unmatched Resume cannot drive the count below zero.
  if (pauses_ > 0) --pauses_;
  // Nested Pause calls need the same number of Resume calls before ticking starts again.
  if (started_ && pauses_ == 0 && LinkAllowsTicks()) timer_.start();
}

void WindowRefresh::Tick() {
  if (!started_) return;
  // Pausing stops the timer, so ticks cannot pile up during a slow read. If onTick stops the
  // refresh, the Resume below does not restart the timer.
  Pause();
  data_.TimerIOTimer();
  if (onTick_) onTick_();
  Resume();
}
