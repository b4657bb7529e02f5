#pragma once

#include "contracts/CommExports.h"

class Dialogs;
class RUviVovederudo;
class WindowMessenger;

// Carries the communication library's notices to the program: window messages to the windows,
// its messages and questions to the user's boxes. The library calls back from inside a link
// operation, on the user-interface thread.
class LinkNotificationBridge {
 public:
  LinkNotificationBridge(Dialogs& dialogs, WindowMessenger& messenger);
  ~LinkNotificationBridge();
  LinkNotificationBridge(const LinkNotificationBridge&) = delete;
  LinkNotificationBridge& operator=(const LinkNotificationBridge&) = delete;

  // Registers with the library `loader` holds; false when it offers no registration (a library
  // without it simply cannot tell the program anything).
  bool Register(const RUviVovederudo& loader);
  // Stops the notices; call before the library goes.
  void Unregister();
  bool IsRegistered() const { return setCallback_ != nullptr; }

  // The callback itself; `context` is the bridge. Returns 1 for a question answered Yes.
  static int Deliver(void* context, const CommNotice* notice);

 private:
  Dialogs& dialogs_;
  WindowMessenger& messenger_;
  SetNotifyCallbackFn setCallback_ = nullptr;
};
