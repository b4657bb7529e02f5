#pragma once

#include <QString>
#include <cstdint>

#include "contracts/CommExports.h"

// The library's side of the notification callback (CommExports.h): one registration for the
// whole library, calls made at once on the caller's thread.
class Notifier {
 public:
  static void Register(CommNotifyFn callback, void* context);

  // Message 33168 with this lParam, posted to every window.
  static void PostLinkState(std::intptr_t lParam);
  // Message 33169 with this percentage, sent to the active window.
  static void SendProgress(int percent);
  // A message box; returns nothing.
  static void Show(int textIndex, const QString& text, const QString& caption);
  // A Yes/No question; false when nobody listens.
  static bool Ask(int textIndex, const QString& text, const QString& caption);
};

// lParam values of message 33168 that the library posts.
inline constexpr std::intptr_t kLinkClosed = 0;
inline constexpr std::intptr_t kLinkOpened = 1;
inline constexpr std::intptr_t kConnectAgain = 3;
