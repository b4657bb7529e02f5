/*
 * Runs ecusim as a child process. It takes the first standard-output line as the device name and
 * collects prefixed change lines from standard error across calls. Stop and pause it with POSIX
 * signals.
 */
#include "support/EcusimProcess.h"

#include <csignal>

namespace {
constexpr int kEcusimStartTimeoutMs = 5000;
constexpr int kQuietMs = 20;  // no more output for this long: everything written has arrived
constexpr char kLinePrefix[] = "ecusim: ";
}  // namespace

EcusimProcess::EcusimProcess(const QStringList& arguments, const QString& program) {
  process_.start(program, arguments);
  if (!process_.waitForStarted(kEcusimStartTimeoutMs)) return;
  // Reads on until a whole line is available or one 5000 ms wait passes with no data.
  while (!process_.canReadLine() && process_.waitForReadyRead(kEcusimStartTimeoutMs)) {
  }
  device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

EcusimProcess::~EcusimProcess() {
  Stop();
}

void EcusimProcess::Freeze() {
  if (process_.state() == QProcess::Running)
    ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP);
}

void EcusimProcess::Release() {
  if (process_.state() == QProcess::Running)
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
}

QStringList EcusimProcess::TakeChanges() {
  process_.setReadChannel(QProcess::StandardError);
  // Drains standard error until 20 ms pass with no new output.
  while (process_.waitForReadyRead(kQuietMs)) {
  }
  QList<QByteArray> lines = (unfinishedLine_ + process_.readAllStandardError()).split('\n');
  // The piece after the last newline is incomplete, or empty, and is kept for the next call.
  unfinishedLine_ = lines.takeLast();
  QStringList changes;
  for (const QByteArray& line : lines) {
    if (line.startsWith(kLinePrefix))
      changes << QString::fromLatin1(line.mid(sizeof kLinePrefix - 1));
  }
  return changes;
}

QString EcusimProcess::Stop() {
  if (process_.state() != QProcess::NotRunning) {
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
    process_.terminate();
    // Gives the process 2000 ms to exit on terminate before killing it.
    if (!process_.waitForFinished(2000)) process_.kill();
    process_.waitForFinished(2000);
  }
  return QString::fromLocal8Bit(process_.readAllStandardError());
}
