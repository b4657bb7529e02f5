#pragma once

#include <QString>

// Result codes of MailClient::SendMail: the numbers of the design's mail interface, which the
// windows turn into texts with MailResultText.
namespace mail {
inline constexpr int kSuccess = 0;
inline constexpr int kUserAbort = 1;
inline constexpr int kFailure = 2;
inline constexpr int kLoginFailure = 3;
inline constexpr int kInsufficientMemory = 5;
inline constexpr int kTooManyFiles = 9;
inline constexpr int kTooManyRecipients = 10;
inline constexpr int kAttachmentNotFound = 11;
inline constexpr int kAttachmentOpenFailure = 12;
inline constexpr int kUnknownRecipient = 14;
inline constexpr int kBadRecipientType = 15;
inline constexpr int kTextTooLarge = 18;
inline constexpr int kAmbiguousRecipient = 21;
inline constexpr int kInvalidRecipients = 25;
}  // namespace mail

// Hands a file to the user's mail program. The user completes and sends the message there.
class MailClient {
 public:
  virtual ~MailClient() = default;

  // A new message with `subject`, no body, no recipient and the file at `attachmentPath`
  // attached. Returns one of the mail:: codes: kSuccess when the mail program took the message.
  virtual int SendMail(const QString& subject, const QString& attachmentPath) = 0;
};

// What a failed SendMail tells the user; empty for kSuccess, kUserAbort and codes without a text.
QString MailResultText(int result);
