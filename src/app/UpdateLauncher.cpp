/*
 * Starts the updater detached with one argument, and reports a failure as text naming the
 * program's full path.
 */
#include "app/UpdateLauncher.h"

#include <QDir>
#include <QProcess>

#include "platform/ComponentLibrary.h"

namespace UpdateLauncher {

QString Start(const QString& argument, const QString& folder) {
  const QString dir = folder.isEmpty() ? ComponentLibrary::SearchFolder() : folder;
  QProcess process;
  const QString program = QDir(dir).filePath(QString::fromLatin1(kProgramName));
  process.setProgram(program);
  process.setArguments({argument});
  process.setStandardInputFile(QProcess::nullDevice());
  if (process.startDetached()) return {};
  const QString reason = process.errorString();
  // A failure with no system text still gets a fixed reason, so the result is never empty on
  // failure, since empty means success.
  return QStringLiteral("%1: %2").arg(
      program, reason.isEmpty() ? QStringLiteral("the program could not be started") : reason);
}

}  // namespace UpdateLauncher
