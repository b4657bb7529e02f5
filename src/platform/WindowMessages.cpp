#include "platform/WindowMessages.h"

bool RegisterWindowMessages() {
  // Qt hands out each number once per process; remember the first answer.
  static const bool registered = QEvent::registerEventType(kMsgNotify) == kMsgNotify &&
                                 QEvent::registerEventType(kMsgProgress) == kMsgProgress;
  return registered;
}
