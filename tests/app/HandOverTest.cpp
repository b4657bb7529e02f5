/*
 * Starts the installed tool twice, offscreen. It checks that the second copy hands over to the
 * first, exits with status 0 and never binds base configurations, and that the first then reports
 * coming to the front.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include "support/InstallFolder.h"

namespace {

// Starts the installed tool offscreen with its start-up milestones on stderr.
void StartTool(QProcess& process, const InstallFolder& folder) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // This enables the start-up category's info messages, which carry the milestones the test waits
  // for.
  env.insert("QT_LOGGING_RULES", "ecu.startup.info=true");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(folder.FilePath("ecuservice"), {});
}

// Reads stderr until `text` shows up or `ms` pass.
bool WaitForLine(QProcess& process, QByteArray& seen, const char* text, int ms) {
  QElapsedTimer timer;
  timer.start();
  // Output is added to `seen`, so a milestone split across reads is still found. Earlier output
  // also stays visible to later calls on the same log.
  while (!seen.contains(text) && timer.elapsed() < ms) {
    process.waitForReadyRead(100);
    seen += process.readAllStandardError();
  }
  return seen.contains(text);
}

TEST(HandOver, SecondCopyBringsTheFirstToTheFrontAndEndsWithoutLoadingBaseConfigurations) {
  // Settings are cleared before and after, so neither this run nor a later one meets settings left
  // behind by another.
  ClearSettings();
  InstallFolder folder;
  ASSERT_TRUE(folder.Ok());
  ASSERT_EQ(
      QProcess::execute(folder.FilePath("ecu-install-settings"), {"--main-path", folder.Path()}),
      0);

  QProcess first;
  QByteArray firstLog;
  StartTool(first, folder);
  // The second copy starts only once the first is showing its window; otherwise there might be no
  // running copy to hand over to.
  ASSERT_TRUE(WaitForLine(first, firstLog, "main window shown", 20000)) << firstLog.toStdString();

  QProcess second;
  StartTool(second, folder);
  ASSERT_TRUE(second.waitForFinished(20000));
  const QByteArray secondLog = second.readAllStandardError();
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(secondLog.contains("handed over to the running copy, answered: true"))
      << secondLog.toStdString();
  EXPECT_FALSE(secondLog.contains("base configurations bound")) << secondLog.toStdString();
  EXPECT_TRUE(WaitForLine(first, firstLog, "brought to the front", 5000)) << firstLog.toStdString();

  // The first copy never exits by itself, so it is killed.
  first.kill();
  first.waitForFinished(5000);
  ClearSettings();
}

}  // namespace
