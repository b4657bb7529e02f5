/*
 * Counts nested LinkHeld guards; when the last one ends and DeferConnectAgain recorded a request,
 * the request is cleared and, unless the link reconnected, every window is notified.
 */
#include "link/Iodata.h"
#include "platform/WindowMessages.h"

TStreamDati::LinkHeld::~LinkHeld() {
  if (--data_.linkHolds_ > 0 || !data_.connectAgainWaiting_) return;
  data_.connectAgainWaiting_ = false;
  QorEcuLink* link = data_.VirEzivevezur.Link();
  // The sequence may have opened the link again itself.
  if (link != nullptr && link->IsConnected() != 0) return;
  data_.messenger_.PostToAllWindows(kMsgNotify, 0, kNotifyConnectAgain);
}

bool TStreamDati::DeferConnectAgain() {
  if (!LinkIsHeld()) return false;
  connectAgainWaiting_ = true;
  return true;
}
