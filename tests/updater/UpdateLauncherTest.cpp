/*
 * Tests UpdateLauncher::Start, which starts LiveUpdate from a given folder with one argument. A
 * fake updater script records how many arguments it got and their text. The test checks that
 * spaces, quotes and command substitutions in the argument were neither split nor run. A second
 * test checks that start errors name the updater's path and carry the system's reason.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "PackageFixture.h"
#include "app/UpdateLauncher.h"

namespace {

TEST(UpdateLauncher, StartsTheUpdaterWithItsOneArgumentAndNoShell) {
  QTemporaryDir dir;
  const QString updater = dir.filePath("LiveUpdate");
  // The script writes record.txt.part and then renames it, so the polling loop never reads a
  // half-written record.
  const QString record = dir.filePath("record.txt");
  // Records its argument count and arguments; a shell would have split or run the argument.
  PackageFixture::Put(updater, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + record.toUtf8() +
                                   ".part\"\nmv \"" + record.toUtf8() + ".part\" \"" +
                                   record.toUtf8() + "\"\n");
  QFile::setPermissions(updater, QFile::permissions(updater) | QFileDevice::ExeOwner);
  const QString argument =
      QStringLiteral("AB CD;touch \"%1/ran\" $(touch %1/ran2)").arg(dir.path());

  // An empty result means the process started. The updater may still be running, so the record
  // file is polled for up to 10 seconds.
  EXPECT_EQ(UpdateLauncher::Start(argument, dir.path()), QString());
  QElapsedTimer timer;
  timer.start();
  while (!QFile::exists(record) && timer.elapsed() < 10000) QThread::msleep(20);
  // Exactly one argument is expected, equal to the whole string with its spaces, quotes and $(...)
  // intact.
  EXPECT_EQ(PackageFixture::Get(record), "1|" + argument.toUtf8() + "|");
  EXPECT_FALSE(QFile::exists(dir.filePath("ran")));
  EXPECT_FALSE(QFile::exists(dir.filePath("ran2")));
}

TEST(UpdateLauncher, ReportsTheSystemsReasonWhenTheUpdaterCannotStart) {
  QTemporaryDir dir;
  const QString missing = UpdateLauncher::Start("00", dir.path());
  EXPECT_TRUE(missing.contains(dir.filePath("LiveUpdate"))) << missing.toStdString();
  EXPECT_TRUE(missing.contains("No such file")) << missing.toStdString();

  // A file that exists without the execute bit must give the system's permission error.
  PackageFixture::Put(dir.filePath("LiveUpdate"), "not executable");
  const QString denied = UpdateLauncher::Start("00", dir.path());
  EXPECT_TRUE(denied.contains("Permission denied")) << denied.toStdString();
}

}  // namespace
