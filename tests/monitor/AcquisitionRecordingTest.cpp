// A recording without a window: its temporary file, what it writes, and where the save puts it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "l10n/TextIds.h"
#include "monitor/AcquisitionReader.h"
#include "monitor/AcquisitionRecording.h"
#include "monitor/AcquisitionSave.h"
#include "support/ScriptedDialogs.h"

namespace {

const QByteArray kStamp = "domenica 13 dicembre 2026 10:00:00";

QString InTemp(const QString& name) {
  return QDir(QDir::tempPath()).filePath(name);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int Mode(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : -1;
}

// The test main gives the program a temporary folder of its own; each test starts it empty.
class AcquisitionRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir folder(QDir::tempPath());
    for (const QString& name : folder.entryList({"__acqtmp*"}, QDir::AllEntries | QDir::System))
      folder.remove(name);
  }
  void TearDown() override { SetUp(); }
};

TEST_F(AcquisitionRecordingTest, UsesTheSmallestFreeNumberAndSkipsLinks) {
  for (const char* name : {"__acqtmp0.txt", "__acqtmp1.txt"}) {
    QFile taken(InTemp(name));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  }
  // A dangling link must not let the recording write somewhere else.
  const QString elsewhere = InTemp("elsewhere.txt");
  ASSERT_TRUE(QFile::link(elsewhere, InTemp("__acqtmp2.txt")));

  AcquisitionRecording recording;
  recording.Start(1, kStamp, 1000);
  EXPECT_EQ(recording.TemporaryPath(), InTemp("__acqtmp3.txt"));
  EXPECT_EQ(Mode(recording.TemporaryPath()), 0600);
  EXPECT_EQ(recording.Stop(), InTemp("__acqtmp3.txt"));
  EXPECT_FALSE(QFile::exists(elsewhere));
  QFile::remove(elsewhere);
}

TEST_F(AcquisitionRecordingTest, WritesEachSampleAtOnceAndNoLineFeedAtTheEnd) {
  AcquisitionRecording recording;
  recording.Start(2, kStamp, 1000);
  const QString path = recording.TemporaryPath();
  recording.Append({0, 820, 0.45, 3.5, 4.25, 1.2, 85, 40, 0.5, 3.75, 4.5}, 1200);
  // On disk before the recording stops: a crash or a dropped link loses nothing written.
  EXPECT_TRUE(Contents(path).endsWith("\n200\t820\t0.45\t3.5\t4.25\t1.2\t85\t40\t0.5\t3.75\t4.5"));
  recording.Append({0, 830, 0.46, 3.5, 4.25, 1.2, 85, 40, 0.5, 3.75, 4.5}, 1400);
  EXPECT_EQ(recording.Stop(), path);

  const QByteArray text = Contents(path);
  EXPECT_FALSE(text.endsWith('\n'));
  EXPECT_TRUE(text.startsWith("Ver. 1 2 real time data VIR4400, " + kStamp + "\nTEMPO\tGIRI"));
  const AcquisitionData read = ReadAcquisitionFile(path);
  ASSERT_EQ(read.status, AcquisitionData::Status::Loaded);
  EXPECT_EQ(read.probes, 2);
  ASSERT_EQ(read.sampleCount, 2u);
  EXPECT_EQ(read.columns[0], (std::vector<float>{200, 400}));
  EXPECT_EQ(read.columns[1], (std::vector<float>{820, 830}));
  EXPECT_FLOAT_EQ(read.columns[10][1], 4.5f);
}

TEST_F(AcquisitionRecordingTest, RecordingWithoutATickIsAValidTwoLineFile) {
  AcquisitionRecording recording;
  recording.Start(1, kStamp, 0);
  const QString path = recording.Stop();
  EXPECT_EQ(Contents(path).count('\n'), 1);
  const AcquisitionData read = ReadAcquisitionFile(path);
  EXPECT_EQ(read.status, AcquisitionData::Status::Loaded);
  EXPECT_EQ(read.sampleCount, 0u);
  EXPECT_FALSE(recording.Recording());
  EXPECT_TRUE(recording.Stop().isEmpty()) << "a second stop has nothing to hand over";
}

// ---- the save ----

class AcquisitionSaveTest : public AcquisitionRecordingTest {
 protected:
  void SetUp() override {
    AcquisitionRecordingTest::SetUp();
    AcquisitionRecording recording;
    recording.Start(1, kStamp, 0);
    recording.Append({0, 900, 0.4, 2, 3, 1, 50, 40}, 200);
    temporary_ = recording.Stop();
    recorded_ = Contents(temporary_);
    ASSERT_FALSE(recorded_.isEmpty());
  }
  AcquisitionSaveResult Save() {
    FileDialogRequest request;
    request.title = "save";
    return SaveAcquisition(temporary_, dialogs_, request, "Caption", kTexts);
  }
  const AcquisitionSaveTexts kTexts{"cannot replace\nother name", "kept in:"};
  QTemporaryDir target_;
  ScriptedDialogs dialogs_;
  QString temporary_;
  QByteArray recorded_;
};

TEST_F(AcquisitionSaveTest, CancelDeletesTheRecording) {
  const AcquisitionSaveResult result = Save();
  EXPECT_EQ(result.outcome, AcquisitionSaved::Discarded);
  EXPECT_FALSE(QFile::exists(temporary_));
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
}

TEST_F(AcquisitionSaveTest, MovesOntoANewOrAnExistingFile) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing);
    if (existing) SetUp();
    const QString chosen = target_.filePath("run.txt");
    dialogs_.QueueFile(chosen);
    const AcquisitionSaveResult result = Save();
    EXPECT_EQ(result.outcome, AcquisitionSaved::Saved);
    EXPECT_EQ(result.path, chosen);
    EXPECT_EQ(Contents(chosen), recorded_);
    EXPECT_FALSE(QFile::exists(temporary_));
  }
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
}

TEST_F(AcquisitionSaveTest, UnreplaceableFileAsksForAnotherName) {
  // A folder of that name cannot be replaced by a file, whoever runs the test.
  ASSERT_TRUE(QDir(target_.path()).mkdir("taken.txt"));
  dialogs_.QueueFile(target_.filePath("taken.txt"));
  dialogs_.QueueFile(target_.filePath("free.txt"));
  const AcquisitionSaveResult result = Save();
  EXPECT_EQ(result.outcome, AcquisitionSaved::Saved);
  EXPECT_EQ(Contents(target_.filePath("free.txt")), recorded_);
  ASSERT_EQ(dialogs_.History().size(), 3u);
  EXPECT_EQ(dialogs_.History()[1].kind, "message");
  EXPECT_EQ(dialogs_.History()[1].text, "cannot replace\nother name");
  EXPECT_EQ(dialogs_.History()[1].caption, "Caption");
  EXPECT_EQ(dialogs_.History()[1].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs_.History()[2].kind, "save");
}

TEST_F(AcquisitionSaveTest, FailedSaveKeepsTheRecordingAndSaysWhere) {
  dialogs_.QueueFile(target_.filePath("no such folder/run.txt"));
  const AcquisitionSaveResult result = Save();
  EXPECT_EQ(result.outcome, AcquisitionSaved::Kept);
  EXPECT_EQ(Contents(temporary_), recorded_);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{"kept in:\n" + temporary_});
}

TEST_F(AcquisitionSaveTest, MovesAcrossFileSystemsThroughACopyBeside) {
  QTemporaryDir shm(QStringLiteral("/dev/shm/acq-XXXXXX"));
  struct stat a {
  }, b{};
  if (!shm.isValid() || ::stat("/dev/shm", &a) != 0 ||
      ::stat(QFile::encodeName(QDir::tempPath()).constData(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system";
  const QString chosen = shm.filePath("run.txt");
  {
    QFile old(chosen);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  EXPECT_TRUE(MoveReplacing(temporary_, chosen));
  EXPECT_EQ(Contents(chosen), recorded_);
  EXPECT_FALSE(QFile::exists(temporary_));
  EXPECT_EQ(QDir(shm.path()).entryList(QDir::Files), QStringList{"run.txt"}) << "no copy left";
}

}  // namespace
