#include "support/EcusimProcess.h"

namespace {
constexpr int kStartTimeoutMs = 5000;
}

EcusimProcess::EcusimProcess(const QStringList& arguments) {
  process_.start(QStringLiteral(ECU_BIN_DIR "/ecusim"), arguments);
  if (!process_.waitForStarted(kStartTimeoutMs)) return;
  while (!process_.canReadLine() && process_.waitForReadyRead(kStartTimeoutMs)) {
  }
  device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

EcusimProcess::~EcusimProcess() {
  Stop();
}

QString EcusimProcess::Stop() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(2000)) process_.kill();
    process_.waitForFinished(2000);
  }
  return QString::fromLocal8Bit(process_.readAllStandardError());
}
