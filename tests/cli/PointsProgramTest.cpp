// ecu-config points run as a technician runs it, on a made-up RestorePoints folder: what it
// prints, its exit statuses, and that a serial never names a folder outside RestorePoints/.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "persistence/RestorePointStore.h"

namespace {

// Same meaning as in the other program test: -1 unless the program ended normally in time.
struct PointsRun {
  int exit = -1;
  QString out;
  QString err;
};

class PointsProgramTest : public ::testing::Test {
 protected:
  // The store is rooted below the temporary install folder, as the program finds it. Two units are
  // recorded, one seen later than the other.
  void SetUp() override {
    ASSERT_TRUE(install_.isValid());
    store_ = std::make_unique<records::RestorePointStore>(
        records::RestorePointStore::RootBelow(install_.path()));
    // A serial with a slash and a space: its folder is escaped.
    AddUnit("AB/12 x", 31, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)),
            {"20240501-100000-connect.g35", "20240506-070809-file-load.g35"});
    AddUnit("NEWER", 30, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)),
            {"20250102-030405-connect.g34"});
    // A folder beside RestorePoints that a serial must never reach.
    ASSERT_TRUE(QDir(install_.path()).mkpath(QStringLiteral("Outside")));
    // Opening for writing creates the empty file, giving the Outside folder a point-like name to
    // find.
    QFile stray(install_.filePath(QStringLiteral("Outside/20240101-000000-connect.g34")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  }
  // NoteSeen records the serial, model number and last-seen time. The point files are then written
  // into that unit's folder.
  void AddUnit(const QByteArray& serial, int model, const QDateTime& seen,
               const QStringList& points) {
    QString error;
    ASSERT_TRUE(store_->NoteSeen(serial, model, seen, &error)) << error.toStdString();
    for (const QString& name : points) {
      QFile file(QDir(store_->UnitFolder(serial)).filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("point");
    }
  }
  // Runs in the install folder unless another working folder is given, so "points" without
  // --folder finds the store.
  PointsRun Run(const QStringList& arguments, const QString& workingFolder = {}) const {
    QProcess process;
    process.setWorkingDirectory(workingFolder.isEmpty() ? install_.path() : workingFolder);
    process.start(QStringLiteral(ECU_BIN_DIR "/ecu-config"), arguments);
    PointsRun run;
    if (!process.waitForFinished(30000)) return run;
    run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
  }

  QTemporaryDir install_;
  std::unique_ptr<records::RestorePointStore> store_;
};

// One line per unit, newest first: serial, model, last seen and the number of point files,
// tab-separated. Output is the same from the install folder and from elsewhere with --folder.
TEST_F(PointsProgramTest, UnitsLastSeenFirstFromTheCurrentFolderOrTheOneNamed) {
  const QString expected = QStringLiteral(
      "NEWER\t30\t2025-01-02 03:04:05\t1\n"
      "AB/12 x\t31\t2024-05-06 07:08:09\t2\n");
  const PointsRun here = Run({"points"});
  EXPECT_EQ(here.exit, 0) << here.err.toStdString();
  EXPECT_EQ(here.out, expected);
  const PointsRun named = Run({"points", "--folder", install_.path()}, QDir::tempPath());
  EXPECT_EQ(named.exit, 0) << named.err.toStdString();
  EXPECT_EQ(named.out, expected);
}

// The time comes from the file name: 20240501-100000 reads 2024-05-01 10:00:00. The kind follows
// it, then an empty column and the full path inside the unit's escaped folder.
TEST_F(PointsProgramTest, AUnitsPointsOldestFirstWithTheirFiles) {
  const PointsRun run = Run({"points", "AB/12 x"});
  EXPECT_EQ(run.exit, 0) << run.err.toStdString();
  const QString folder = store_->UnitFolder("AB/12 x");
  EXPECT_EQ(run.out,
            QStringLiteral("2024-05-01 10:00:00\tconnect\t\t%1/20240501-100000-connect.g35\n"
                           "2024-05-06 07:08:09\tfile-load\t\t%1/20240506-070809-file-load.g35\n")
                .arg(folder));
}

TEST_F(PointsProgramTest, MissingFolderAndUnknownOrEscapingSerialsExitTwo) {
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"points", "--folder", "no-such-folder"}, "no such folder"},
      {{"points", "UNKNOWN"}, "no restore points of this unit"},
      {{"points", "../Outside"}, "no restore points of this unit"},
      {{"points", ".."}, "no restore points of this unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const PointsRun run = Run(c.arguments);
    EXPECT_EQ(run.exit, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
  }
}

}  // namespace
