#pragma once

#include <QString>
#include <vector>

#include "platform/MailClient.h"

// A mail client for tests: records every message handed to it and answers a set result.
class ScriptedMailClient final : public MailClient {
 public:
  struct Sent {
    QString subject;
    QString attachmentPath;
  };

  void SetResult(int result) { result_ = result; }
  const std::vector<Sent>& SentMail() const { return sent_; }

  int SendMail(const QString& subject, const QString& attachmentPath) override {
    sent_.push_back({subject, attachmentPath});
    return result_;
  }

 private:
  int result_ = mail::kSuccess;
  std::vector<Sent> sent_;
};
