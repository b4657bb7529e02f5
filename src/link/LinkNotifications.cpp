/*
 * Connects the communication library's notice callback to the program's dialogs and window
 * messenger. Register looks up the library's set-callback export through the loader and hands it
 * the static Deliver, with this bridge as the context. Unregister calls the same export with null,
 * and the destructor calls Unregister, so the library keeps no pointer to a bridge that is gone.
 * Deliver turns each notice into a window message that is posted or sent, an error box, or a
 * yes/no question.
 */
#include "link/LinkNotifications.h"

#include <QString>

#include "link/Virezivevezur.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"

LinkNotificationBridge::LinkNotificationBridge(Dialogs& dialogs, WindowMessenger& messenger)
    : dialogs_(dialogs), messenger_(messenger) {}

LinkNotificationBridge::~LinkNotificationBridge() {
  Unregister();
}

bool LinkNotificationBridge::Register(const RUviVovederudo& loader) {
  // Any earlier registration is cleared first, so registering again leaves the previous library
  // without a callback into this bridge.
  Unregister();
  const auto set =
      reinterpret_cast<SetNotifyCallbackFn>(loader.ResolveExport(kExportSetNotifyCallback));
  // setCallback_ stays null when the export is missing or refuses the callback, so IsRegistered
  // reports false and Unregister makes no call.
  if (set == nullptr || !set(&LinkNotificationBridge::Deliver, this)) return false;
  setCallback_ = set;
  return true;
}

void LinkNotificationBridge::Unregister() {
  if (setCallback_ != nullptr) setCallback_(nullptr, nullptr);
  setCallback_ = nullptr;
}

int LinkNotificationBridge::Deliver(void* context, const CommNotice* notice) {
  // A missing context or notice gets 0, the same answer as any notice that is not a question.
  if (context == nullptr || notice == nullptr) return 0;
  auto& self = *static_cast<LinkNotificationBridge*>(context);
  // A null text or caption becomes an empty string instead of reaching fromUtf8.
  const QString text = QString::fromUtf8(notice->text != nullptr ? notice->text : "");
  const QString caption = QString::fromUtf8(notice->caption != nullptr ? notice->caption : "");
  switch (notice->kind) {
    case kCommNoticePost:
      // Only the program's own two messages pass: anything else from outside is dropped.
      if (notice->message == kMsgNotify || notice->message == kMsgProgress) {
        self.messenger_.PostToAllWindows(notice->message, notice->wParam, notice->lParam);
      }
      return 0;
    case kCommNoticeSend:
      if (notice->message == kMsgNotify || notice->message == kMsgProgress) {
        self.messenger_.SendToActiveWindow(notice->message, notice->wParam, notice->lParam);
      }
      return 0;
    case kCommNoticeMessage:
      self.dialogs_.ShowMessage(text, caption, MessageIcon::Error);
      return 0;
    case kCommNoticeQuestion:
      // Only Yes gives 1; No and every other notice kind give 0.
      return self.dialogs_.ShowMessage(text, caption, MessageIcon::Question,
                                       MessageButtons::YesNo) == MessageAnswer::Yes
                 ? 1
                 : 0;
    default:
      return 0;
  }
}
