#include "app/UpdateLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace UpdateLauncher {

QString Start(const QString& argument, const QString& folder) {
  const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
  QProcess process;
  const QString program = QDir(dir).filePath(QString::fromLatin1(kProgramName));
  process.setProgram(program);
  process.setArguments({argument});
  process.setStandardInputFile(QProcess::nullDevice());
  if (process.startDetached()) return {};
  const QString reason = process.errorString();
  return QStringLiteral("%1: %2").arg(
      program, reason.isEmpty() ? QStringLiteral("the program could not be started") : reason);
}

}  // namespace UpdateLauncher
