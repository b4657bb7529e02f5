#pragma once

#include "platform/WindowMessages.h"

// Window messages between widgets: posting queues a WindowMessageEvent to every top-level
// window; sending hands one at once to the active window.
class WidgetMessenger final : public WindowMessenger {
 public:
  void PostToAllWindows(int message, std::intptr_t wParam, std::intptr_t lParam) override;
  // The active window is the one with the focus, else the modal window on top (the program is
  // in the background); with neither the message is dropped.
  void SendToActiveWindow(int message, std::intptr_t wParam, std::intptr_t lParam) override;
};
