// The desktop mail client: xdg-email's argument list and exit codes, with a stand-in program.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/MailClient.h"
#include "platform/XdgMailClient.h"

namespace {

// Each test gets its own temporary folder for the fake tool and its recorded arguments.
class FileChooserMail : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // A stand-in for xdg-email that records its arguments, one a line, runs `body` and exits.
  QString FakeTool(const QString& body) {
    // Every call writes to the same path, so a new body replaces the previous script.
    const QString path = dir_.filePath(QStringLiteral("fake-xdg-email"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // printf writes each argument on its own line into the arguments file before the body runs, so
    // the arguments are recorded even when the body exits with an error.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n")
                     .arg(ArgumentsFile(), body)
                     .toUtf8());
    script.close();
    // The execute bit is needed for the script to be started as a program.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  }
  QString ArgumentsFile() const { return dir_.filePath(QStringLiteral("arguments")); }
  QStringList Arguments() const {
    QFile file(ArgumentsFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // printf ends the last argument with a newline, which leaves one empty element after the
    // split.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }

  QTemporaryDir dir_;
};

// The subject holds shell substitution, quotes and a semicolon; finding it unchanged as one
// argument, and no "pwned" file, shows nothing passed it through a shell.
TEST_F(FileChooserMail, PassesSubjectAndAttachmentAsPlainArguments) {
  XdgMailClient client(FakeTool(QStringLiteral("exit 0")));
  const QString subject = QStringLiteral("Car $(touch pwned) \"A\"; 'B'.g34");
  const QString attachment = dir_.filePath(QStringLiteral("Car file.g34"));
  EXPECT_EQ(client.SendMail(subject, attachment), mail::kSuccess);
  EXPECT_EQ(Arguments(), (QStringList{QStringLiteral("--subject"), subject,
                                      QStringLiteral("--attach"), attachment}));
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("pwned"))));
}

// Only exit codes 2 and 5 have their own results; 0 is success, and every other code here is
// kFailure.
TEST_F(FileChooserMail, ExitCodesMapOntoMailResults) {
  const struct {
    int exitCode;
    int result;
  } cases[] = {
      {0, mail::kSuccess},  {1, mail::kFailure}, {2, mail::kAttachmentNotFound},
      {3, mail::kFailure},  {4, mail::kFailure}, {5, mail::kAttachmentOpenFailure},
      {77, mail::kFailure},
  };
  for (const auto& c : cases) {
    XdgMailClient client(FakeTool(QStringLiteral("exit %1").arg(c.exitCode)));
    EXPECT_EQ(client.SendMail(QStringLiteral("s"), QStringLiteral("/x")), c.result) << c.exitCode;
  }
}

// A tool that cannot be started gives kFailure.
TEST_F(FileChooserMail, MissingToolFailsAndAToolStillRunningHasTheMessage) {
  XdgMailClient missing(dir_.filePath(QStringLiteral("no-such-tool")));
  EXPECT_EQ(missing.SendMail(QStringLiteral("s"), QStringLiteral("/x")), mail::kFailure);

  // With 100 as the second argument, the one-second tool is still running when SendMail returns,
  // and that counts as kSuccess even though it later exits with 4.
  XdgMailClient slow(FakeTool(QStringLiteral("sleep 1; exit 4")), 100);
  EXPECT_EQ(slow.SendMail(QStringLiteral("s"), QStringLiteral("/x")), mail::kSuccess);
  // The wait checks that no QProcess stays attached to the application once the tool has ended.
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }, 5000))
      << "the process left running is freed when it ends";
}

// Success, a user abort and code 4 have no text; the failure texts keep their embedded "\n".
TEST(FileChooserMailTexts, OnlyFailuresHaveATextAndLineBreaksAreKept) {
  EXPECT_TRUE(MailResultText(mail::kSuccess).isEmpty());
  EXPECT_TRUE(MailResultText(mail::kUserAbort).isEmpty());
  EXPECT_TRUE(MailResultText(4).isEmpty());
  EXPECT_EQ(MailResultText(mail::kLoginFailure),
            QStringLiteral("There was no default logon, and the user failed to log on "
                           "successfully \nwhen the logon dialog box was displayed. No message "
                           "was sent."));
  EXPECT_EQ(MailResultText(mail::kAmbiguousRecipient),
            QStringLiteral("A recipient matched more than one of the recipient descriptor "
                           "structures \nand MAPI_DIALOG was not set. No message was sent."));
}

}  // namespace
