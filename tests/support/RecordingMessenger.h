#pragma once

#include <vector>

#include "platform/WindowMessages.h"

// Records the window messages the code under test posts or sends.
class RecordingMessenger final : public WindowMessenger {
 public:
  struct Message {
    bool posted;  // true: to every window; false: sent to the active window
    int message;
    std::intptr_t wParam;
    std::intptr_t lParam;
  };

  void PostToAllWindows(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    messages_.push_back({true, message, wParam, lParam});
  }
  void SendToActiveWindow(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    messages_.push_back({false, message, wParam, lParam});
  }
  const std::vector<Message>& Messages() const { return messages_; }
  void Clear() { messages_.clear(); }

 private:
  std::vector<Message> messages_;
};
