#pragma once

#include "platform/MailClient.h"
#include "platform/WindowMessages.h"

// A bench's stand-ins for the window messages (nobody listens) and the mail client (never sends).
class SilentMessenger final : public WindowMessenger {
 public:
  void PostToAllWindows(int, std::intptr_t, std::intptr_t) override {}
  void SendToActiveWindow(int, std::intptr_t, std::intptr_t) override {}
};

class NoMail final : public MailClient {
 public:
  int SendMail(const QString&, const QString&) override { return mail::kUserAbort; }
};
