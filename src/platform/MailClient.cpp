/*
 * Turns a mail:: result code into the message a window shows after a failed send, by searching a
 * fixed table that pairs codes with the mail interface's texts.
 */
#include "platform/MailClient.h"

namespace {

struct ResultText {
  int result;
  const char* text;
};

// The mail interface's own wording, shown untranslated as the design shows it.
constexpr ResultText kResultTexts[] = {
    {mail::kFailure, "One or more unspecified errors occurred. No message was sent."},
    {mail::kLoginFailure,
     "There was no default logon, and the user failed to log on successfully \nwhen the logon "
     "dialog box was displayed. No message was sent."},
    {mail::kInsufficientMemory, "There was insufficient memory to proceed. No message was sent."},
    {mail::kTooManyFiles, "There were too many file attachments. No message was sent."},
    {mail::kTooManyRecipients, "There were too many recipients. No message was sent."},
    {mail::kAttachmentNotFound, "The specified attachment was not found. No message was sent."},
    {mail::kAttachmentOpenFailure,
     "The specified attachment could not be opened. No message was sent."},
    {mail::kUnknownRecipient,
     "A recipient did not appear in the address list. No message was sent."},
    {mail::kBadRecipientType,
     "The type of a recipient was not MAPI_TO, MAPI_CC, \nor MAPI_BCC. No message was sent."},
    {mail::kTextTooLarge, "The text in the message was too large. No message was sent."},
    {mail::kAmbiguousRecipient,
     "A recipient matched more than one of the recipient descriptor structures \nand "
     "MAPI_DIALOG was not set. No message was sent."},
    {mail::kInvalidRecipients,
     "One or more recipients were invalid or did not resolve to any address."},
};

}  // namespace

// Walks the table in order and returns the text of the first matching code. Codes with no entry,
// such as kSuccess, kUserAbort or 4, give an empty QString, which tells the caller there is
// nothing to show. The embedded line breaks are kept, so the box breaks its lines where the text
// says.
QString MailResultText(int result) {
  for (const ResultText& entry : kResultTexts) {
    if (entry.result == result) return QString::fromLatin1(entry.text);
  }
  return {};
}
