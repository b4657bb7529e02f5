#pragma once

#include <QString>

#include "platform/MailClient.h"

// The desktop's mail program through xdg-email: "xdg-email --subject S --attach FILE", run
// directly with an argument list (never through a shell, so no text is ever interpreted). Its
// exit status maps onto the mail:: codes.
//
// xdg-email usually returns as soon as the mail program has the message. Some mail programs keep
// it running until they close; one still running after `finishTimeoutMs` has handed the message
// over, so that counts as success and the process is left to finish on its own. Meanwhile the
// windows stay painted but take no input.
class XdgMailClient final : public MailClient {
 public:
  static constexpr int kDefaultFinishTimeoutMs = 5000;

  explicit XdgMailClient(QString program = QStringLiteral("xdg-email"),
                         int finishTimeoutMs = kDefaultFinishTimeoutMs);

  int SendMail(const QString& subject, const QString& attachmentPath) override;

  // The mail:: code of an exit status of xdg-email.
  static int ResultOfExitCode(int exitCode);

 private:
  QString program_;
  int finishTimeoutMs_;
};
