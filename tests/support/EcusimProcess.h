#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// ecusim started for one test (the built one unless `program` names another): the
// pseudo-terminal it serves, stopped at the latest when this goes away.
class EcusimProcess {
 public:
  explicit EcusimProcess(const QStringList& arguments,
                         const QString& program = QStringLiteral(ECU_BIN_DIR "/ecusim"));
  ~EcusimProcess();

  // Empty when the program did not start or printed no device.
  const QString& Device() const { return device_; }
  // Stops the program; returns what it wrote on standard error (since the last TakeChanges).
  QString Stop();
  // With --log-changes: what the unit carried out since the last call, one line each as
  // sim/server/ChangeLog.h writes them ("write 528 = 2000 -> 0"). A line is written before its
  // reply leaves, so every change the caller has seen answered is here.
  QStringList TakeChanges();
  // The unit falls silent but its pseudo-terminal stays: a stopped program frees its terminal's
  // number, which a test running beside this one may take and answer on.
  void Freeze();
  // The frozen unit answers again.
  void Release();

 private:
  QProcess process_;
  QString device_;
  QByteArray unfinishedLine_;
};
