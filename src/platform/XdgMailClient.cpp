#include "platform/XdgMailClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace {

constexpr int kStartTimeoutMs = 5000;

struct ExitMeaning {
  int exitCode;
  int result;
};

// xdg-email's documented exit codes.
constexpr ExitMeaning kExitMeanings[] = {
    {0, mail::kSuccess},                // the mail program has the message
    {1, mail::kFailure},                // syntax error
    {2, mail::kAttachmentNotFound},     // a file passed does not exist
    {3, mail::kFailure},                // a required tool is missing
    {4, mail::kFailure},                // the action failed
    {5, mail::kAttachmentOpenFailure},  // no permission to read a file
};

}  // namespace

XdgMailClient::XdgMailClient(QString program, int finishTimeoutMs)
    : program_(std::move(program)), finishTimeoutMs_(finishTimeoutMs) {}

int XdgMailClient::ResultOfExitCode(int exitCode) {
  for (const ExitMeaning& meaning : kExitMeanings) {
    if (meaning.exitCode == exitCode) return meaning.result;
  }
  return mail::kFailure;
}

int XdgMailClient::SendMail(const QString& subject, const QString& attachmentPath) {
  auto process = std::make_unique<QProcess>();
  process->setProgram(program_);
  process->setArguments(
      {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachmentPath});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());

  QEventLoop loop;
  QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
  process->start();
  if (!process->waitForStarted(kStartTimeoutMs)) return mail::kFailure;
  if (process->state() != QProcess::NotRunning) {
    QTimer::singleShot(finishTimeoutMs_, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (process->state() != QProcess::NotRunning) {
    // Still in the foreground with the mail program: it has the message. Deleting the QProcess
    // would kill it, so it lives on until it ends (or until the program does).
    QProcess* running = process.release();
    running->setParent(QCoreApplication::instance());
    QObject::disconnect(running, nullptr, &loop, nullptr);
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return mail::kSuccess;
  }
  if (process->exitStatus() != QProcess::NormalExit) return mail::kFailure;
  return ResultOfExitCode(process->exitCode());
}
