#pragma once

#include <QEvent>
#include <cstdint>

// The two window messages the program and the communication library exchange.
inline constexpr int kMsgNotify = 33168;    // lParam: see NotifyCode
inline constexpr int kMsgProgress = 33169;  // wParam: percentage; lParam 0 absolute, else relative

// lParam values of kMsgNotify.
enum NotifyCode : std::intptr_t {
  kNotifyLinkClosed = 0,
  kNotifyLinkOpened = 1,
  kNotifyTitleChanged = 2,
  kNotifyConnectAgain = 3,
  kNotifySaveRequest = 4,
  kNotifyFuelChanged = 5,
};

// A window message as a Qt event; its type is the message number itself (inside Qt's user
// range, reserved at start-up by RegisterWindowMessages).
class WindowMessageEvent final : public QEvent {
 public:
  WindowMessageEvent(int message, std::intptr_t wParam, std::intptr_t lParam)
      : QEvent(static_cast<QEvent::Type>(message)), wParam_(wParam), lParam_(lParam) {}
  std::intptr_t WParam() const { return wParam_; }
  std::intptr_t LParam() const { return lParam_; }

 private:
  std::intptr_t wParam_;
  std::intptr_t lParam_;
};

// Reserves both message numbers as Qt event types; false when another part of the process
// took them first (then the program cannot tell its messages from foreign ones).
bool RegisterWindowMessages();

// Where messages go. The widget implementation posts to every top-level window or sends to the
// active one; tests record them.
class WindowMessenger {
 public:
  virtual ~WindowMessenger() = default;
  // Queued to every open top-level window.
  virtual void PostToAllWindows(int message, std::intptr_t wParam, std::intptr_t lParam) = 0;
  // Handled at once by the active window (none: dropped).
  virtual void SendToActiveWindow(int message, std::intptr_t wParam, std::intptr_t lParam) = 0;
};
