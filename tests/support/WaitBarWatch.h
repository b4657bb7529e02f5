#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/WindowMessages.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedLink.h"
#include "support/VirtualClock.h"

// The wait window's bar as the technician sees it, rebuilt from what the code under test did: the
// wait windows it opened and closed, the phases that hide the bar and set it back to 0, and the
// progress it (or the communication library) sent to the active window. Watching a link and a
// clock notes every exchange and every wait made while the bar reads 100 %: the work was not done.
class WaitBarWatch {
 public:
  explicit WaitBarWatch(const RecordingMessenger& messenger) : messenger_(messenger) {}

  // A wait window opens with its bar at 0.
  void Opened() {
    shown_ = true;
    from_ = messenger_.Messages().size();
  }
  // The bar is hidden and set back to 0.
  void Hidden() {
    shown_ = false;
    from_ = messenger_.Messages().size();
  }
  void Shown() { shown_ = true; }
  void Closed() {
    if (shown_) closedAt_.push_back(Position());
    shown_ = false;
  }

  // The percentage the bar shows now; nothing while it is hidden or no window is open.
  std::optional<int> Bar() const {
    if (!shown_) return std::nullopt;
    return Position();
  }
  // Notes `what` when the bar reads 100 % while work goes on.
  void Working(const std::string& what) {
    if (Bar() == 100) early_.push_back(what);
  }
  // Every exchange with `link` and every wait of `clock` is work. Replaces the clock's hook.
  void Watch(ScriptedLink& link, VirtualClock& clock) {
    link.RefuseWhen([this](const ScriptedLink::Call& call) {
      Working(call.Text());
      return false;
    });
    clock.SetAfterSleep([this](std::uint64_t) { Working("a wait"); });
  }

  // What went on while the bar read 100 %.
  const std::vector<std::string>& FullBeforeTheEnd() const { return early_; }
  // The bar of each window as it closed.
  const std::vector<int>& BarsAtClose() const { return closedAt_; }

 private:
  int Position() const {
    int position = 0;
    const auto& messages = messenger_.Messages();
    for (std::size_t i = from_; i < messages.size(); ++i) {
      if (messages[i].message != kMsgProgress) continue;
      const auto value = static_cast<int>(messages[i].wParam);
      position = std::clamp(messages[i].lParam == 0 ? value : position + value, 0, 100);
    }
    return position;
  }

  const RecordingMessenger& messenger_;
  bool shown_ = false;
  std::size_t from_ = 0;
  std::vector<std::string> early_;
  std::vector<int> closedAt_;
};
