// A recording without a window: its temporary file and lock, what it writes (also when the disk
// fills up), and where the save puts it.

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
#include "support/FileSystemFaults.h"
#include "support/ScriptedDialogs.h"

namespace {

// Copied after the fixed version text; the tests only check that it comes back unchanged.
const QByteArray kStamp = "domenica 13 dicembre 2026 10:00:00";
// Eleven values, enough for a two-probe line.
const AcquisitionSample kSample = {0, 820, 0.45, 3.5, 4.25, 1.2, 85, 40, 0.5, 3.75, 4.5};

// Recordings create their __acqtmp files in QDir::tempPath(), so the tests build paths there.
QString InTemp(const QString& name) {
  return QDir(QDir::tempPath()).filePath(name);
}

// Returns an empty array when the file cannot be opened, so a missing file never compares equal to
// recorded bytes.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the permission bits from stat, or -1 when stat fails, so a check against 0600 also fails
// for a missing file.
int Mode(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : -1;
}

// Sorted and including hidden and system entries, so a before-and-after comparison also catches a
// stray dangling link.
QStringList TempEntries() {
  QStringList names =
      QDir(QDir::tempPath())
          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  names.sort();
  return names;
}

// The test main gives the program a temporary folder of its own; each test starts it empty.
class AcquisitionRecordingTest : public ::testing::Test {
 protected:
  // QDir::System makes the name filter match dangling links too, such as the __acqtmp2.txt link
  // made below.
  void SetUp() override {
    QDir folder(QDir::tempPath());
    for (const QString& name :
         folder.entryList({"__acqtmp*", "elsewhere*"}, QDir::AllEntries | QDir::System))
      folder.remove(name);
  }
  // The same sweep runs after each test, so no test sees another's files.
  void TearDown() override { SetUp(); }
};

// Numbers 0 and 1 are taken by plain files and 2 by a link to a file that does not exist. The
// first recording must skip all three and take 3, the second takes 4, and the link's target must
// never be created.
TEST_F(AcquisitionRecordingTest, UsesTheSmallestFreeNumberLockedAndOwnerOnly) {
  for (const char* name : {"__acqtmp0.txt", "__acqtmp1.txt"}) {
    QFile taken(InTemp(name));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  }
  // A dangling link must not let the recording write somewhere else.
  const QString elsewhere = InTemp("elsewhere.txt");
  ASSERT_TRUE(QFile::link(elsewhere, InTemp("__acqtmp2.txt")));
  // A recording this copy is writing keeps its number.
  AcquisitionRecording running;
  ASSERT_TRUE(running.Start(1, kStamp, 0));
  ASSERT_EQ(running.TemporaryPath(), InTemp("__acqtmp3.txt"));

  AcquisitionRecording recording;
  ASSERT_TRUE(recording.Start(1, kStamp, 1000));
  EXPECT_EQ(recording.TemporaryPath(), InTemp("__acqtmp4.txt"));
  EXPECT_EQ(Mode(recording.TemporaryPath()), 0600);
  EXPECT_EQ(Mode(recording.TemporaryPath() + ".lock"), 0600);
  // Stop hands the file over as a RecordingFile and keeps its lock file.
  const std::unique_ptr<RecordingFile> stopped = recording.Stop();
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->Path(), InTemp("__acqtmp4.txt"));
  EXPECT_TRUE(QFile::exists(stopped->Path() + ".lock")) << "held until the save is done";
  EXPECT_FALSE(QFile::exists(elsewhere));
}

TEST_F(AcquisitionRecordingTest, WritesEachSampleAtOnceAndNoLineFeedAtTheEnd) {
  AcquisitionRecording recording;
  ASSERT_TRUE(recording.Start(2, kStamp, 1000));
  const QString path = recording.TemporaryPath();
  // The time field is the tick minus the start tick: 1200 - 1000 gives 200 on the line.
  EXPECT_TRUE(recording.Append(kSample, 1200));
  // On disk before the recording stops: a crash or a dropped link loses nothing written.
  EXPECT_TRUE(Contents(path).endsWith("\n200\t820\t0.45\t3.5\t4.25\t1.2\t85\t40\t0.5\t3.75\t4.5"));
  AcquisitionSample next = kSample;
  next[1] = 830;
  // 1400 - 1000 gives 400, read back below as the second time.
  EXPECT_TRUE(recording.Append(next, 1400));
  const std::unique_ptr<RecordingFile> stopped = recording.Stop();
  EXPECT_EQ(stopped->Path(), path);

  const QByteArray text = Contents(path);
  EXPECT_FALSE(text.endsWith('\n'));
  EXPECT_TRUE(text.startsWith("Ver. 1 2 real time data VIR4400, " + kStamp + "\nTEMPO\tGIRI"));
  const AcquisitionData read = ReadAcquisitionFile(path);
  ASSERT_EQ(read.status, AcquisitionData::Status::Loaded);
  EXPECT_EQ(read.probes, 2);
  ASSERT_EQ(read.sampleCount, 2u);
  EXPECT_EQ(read.columns[0], (std::vector<float>{200, 400}));
  EXPECT_EQ(read.columns[1], (std::vector<float>{820, 830}));
  // Column 10 is the last of the second probe's three columns, 4.5 in kSample.
  EXPECT_FLOAT_EQ(read.columns[10][1], 4.5f);
}

// Started and stopped with no Append: only the version and title lines, one line feed between
// them, and it still loads with zero samples.
TEST_F(AcquisitionRecordingTest, RecordingWithoutATickIsAValidTwoLineFile) {
  AcquisitionRecording recording;
  ASSERT_TRUE(recording.Start(1, kStamp, 0));
  const std::unique_ptr<RecordingFile> stopped = recording.Stop();
  EXPECT_EQ(Contents(stopped->Path()).count('\n'), 1);
  const AcquisitionData read = ReadAcquisitionFile(stopped->Path());
  EXPECT_EQ(read.status, AcquisitionData::Status::Loaded);
  EXPECT_EQ(read.sampleCount, 0u);
  EXPECT_FALSE(recording.Recording());
  // Stop returns null once the file has been handed over.
  EXPECT_FALSE(recording.Stop()) << "a second stop has nothing to hand over";
}

TEST_F(AcquisitionRecordingTest, ATemporaryFolderThatRefusesFilesStopsTheStartAndSaysWhere) {
  const QString notAFolder = InTemp("elsewhere-file");
  {
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QStringList before = TempEntries();
  AcquisitionRecording recording;
  {
    // Scoped, so the temporary folder is restored before the checks below.
    const TemporaryFolderAt refusing(QFile::encodeName(notAFolder));
    EXPECT_FALSE(recording.Start(1, kStamp, 0));
  }
  EXPECT_FALSE(recording.Recording());
  // Failure names the file it tried to create, then a line feed, then the system's reason.
  EXPECT_TRUE(recording.Failure().startsWith(notAFolder + "/__acqtmp0.txt"))
      << recording.Failure().toStdString();
  EXPECT_EQ(recording.Failure().count('\n'), 1) << "the file, then the system's reason";
  EXPECT_EQ(TempEntries(), before) << "nothing was left anywhere";
}

TEST_F(AcquisitionRecordingTest, AFullDiskCutsTheFileBackToItsLastWholeLine) {
  AcquisitionRecording recording;
  ASSERT_TRUE(recording.Start(1, kStamp, 0));
  const QString path = recording.TemporaryPath();
  ASSERT_TRUE(recording.Append(kSample, 200));
  const QByteArray whole = Contents(path);
  {
    // Room for half a line more: the next line is written in part, then the disk is full.
    const DiskFullAfter full(static_cast<rlim_t>(whole.size() + 12));
    EXPECT_FALSE(recording.Append(kSample, 400));
    // After one failed Append every later one is refused at once.
    EXPECT_FALSE(recording.Append(kSample, 600)) << "nothing more after a failure";
  }
  EXPECT_TRUE(recording.Failure().startsWith(path + "\n"));
  EXPECT_TRUE(recording.Recording()) << "until the window stops it and offers the save";
  EXPECT_FALSE(recording.Append(kSample, 800)) << "not even once the disk has room again";
  const std::unique_ptr<RecordingFile> stopped = recording.Stop();
  // Stop cuts the file back to the bytes that were there before the failed line, so it reads as
  // whole with no endCut.
  EXPECT_EQ(Contents(path), whole);
  const AcquisitionData read = ReadAcquisitionFile(path);
  EXPECT_EQ(read.status, AcquisitionData::Status::Loaded);
  EXPECT_EQ(read.sampleCount, 1u);
  EXPECT_FALSE(read.endCut);
}

// ---- the save ----

class AcquisitionSaveTest : public AcquisitionRecordingTest {
 protected:
  // Each save test starts from one stopped one-probe recording with one sample and keeps its path
  // and bytes for comparison. The 8-value initializer leaves the remaining fields of the sample
  // zero.
  void SetUp() override {
    AcquisitionRecordingTest::SetUp();
    AcquisitionRecording recording;
    ASSERT_TRUE(recording.Start(1, kStamp, 0));
    recording.Append({0, 900, 0.4, 2, 3, 1, 50, 40}, 200);
    temporary_ = recording.Stop()->Path();
    recorded_ = Contents(temporary_);
    ASSERT_FALSE(recorded_.isEmpty());
  }
  // With no file queued, the scripted dialog returns no name, which the Cancel test shows gives
  // Cancelled.
  AcquisitionSaveResult Save() {
    FileDialogRequest request;
    request.title = "save";
    return SaveAcquisition(temporary_, dialogs_, request, "Caption", kTexts);
  }
  // In order: the text for a name that cannot be replaced, the lead line for a failed save, the
  // line asking for another name, the lead for a vanished recording, and the reason given for a
  // recording's temporary file.
  const AcquisitionSaveTexts kTexts{"cannot replace\nother name", "cannot save in:", "choose again",
                                    "gone:", "a recording's file"};
  QTemporaryDir target_;
  ScriptedDialogs dialogs_;
  QString temporary_;
  QByteArray recorded_;
};

// No file is queued, so the dialog is cancelled: the temporary file keeps its bytes and no box is
// shown.
TEST_F(AcquisitionSaveTest, CancelLeavesTheRecordingToTheCaller) {
  const AcquisitionSaveResult result = Save();
  EXPECT_EQ(result.outcome, AcquisitionSaved::Cancelled);
  EXPECT_EQ(Contents(temporary_), recorded_);
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
}

TEST_F(AcquisitionSaveTest, MovesOntoANewOrAnExistingFile) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing);
    // The second round needs a fresh recording, because the first was moved away; run.txt from the
    // first round now exists and must be replaced.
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

// Each failure is reported and the dialog runs again, at the name that failed, until a name
// works: the recording ends up whole in that file.
TEST_F(AcquisitionSaveTest, AFailedSaveAsksAgainUntilTheRecordingIsSaved) {
  // A folder of that name cannot be replaced by a file, whoever runs the test.
  ASSERT_TRUE(QDir(target_.path()).mkdir("taken.txt"));
  const QString noFolder = target_.filePath("no such folder/run.txt");
  // Three names are queued; the first two fail, so the dialog must run three times.
  dialogs_.QueueFile(target_.filePath("taken.txt"));
  dialogs_.QueueFile(noFolder);
  dialogs_.QueueFile(target_.filePath("free.txt"));
  const AcquisitionSaveResult result = Save();
  EXPECT_EQ(result.outcome, AcquisitionSaved::Saved);
  EXPECT_EQ(Contents(target_.filePath("free.txt")), recorded_);
  EXPECT_FALSE(QFile::exists(temporary_));

  // Five entries: the save dialog, the error box for taken.txt, the dialog again at taken.txt, the
  // error box for the missing folder, and the dialog that picks free.txt.
  const std::vector<ScriptedDialogs::Shown>& shown = dialogs_.History();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[1].text, "cannot replace\nother name");
  EXPECT_EQ(shown[1].caption, "Caption");
  EXPECT_EQ(shown[1].icon, MessageIcon::Error);
  EXPECT_EQ(shown[2].kind, "save");
  EXPECT_EQ(shown[2].request.fileName, target_.filePath("taken.txt"));
  EXPECT_TRUE(shown[3].text.startsWith("cannot save in:\n" + noFolder + "\n"));
  EXPECT_TRUE(shown[3].text.endsWith("\nchoose again"));
  // Three line feeds: the lead line, the path, the system's reason, then the request to choose
  // again.
  EXPECT_EQ(shown[3].text.count('\n'), 3) << "the file's reason on a line of its own";
  EXPECT_EQ(shown[4].kind, "save");
}

// Saving onto its own temporary file used to "succeed" and the file was then deleted with the
// recording; onto another running copy's, it destroyed that recording.
TEST_F(AcquisitionSaveTest, ARecordingsTemporaryFileIsRefusedAsAName) {
  // A second recording runs at the same time, and its temporary file is offered as a save name
  // after this test's own.
  AcquisitionRecording other;
  ASSERT_TRUE(other.Start(1, kStamp, 0));
  other.Append({0, 1200, 0.5, 2, 3, 1, 50, 40}, 200);
  const QString othersFile = other.TemporaryPath();
  const QByteArray othersLines = Contents(othersFile);
  dialogs_.QueueFile(temporary_);
  dialogs_.QueueFile(othersFile);
  dialogs_.QueueFile(target_.filePath("run.txt"));
  const AcquisitionSaveResult result = Save();
  EXPECT_EQ(result.outcome, AcquisitionSaved::Saved);
  EXPECT_EQ(Contents(target_.filePath("run.txt")), recorded_);
  // Refusing the name leaves the other recording's bytes untouched.
  EXPECT_EQ(Contents(othersFile), othersLines);
  EXPECT_EQ(dialogs_.MessageTexts(),
            QStringList({"cannot save in:\n" + temporary_ + "\na recording's file\nchoose again",
                         "cannot save in:\n" + othersFile + "\na recording's file\nchoose again"}));
}

TEST_F(AcquisitionSaveTest, ARecordingWhoseFileWentIsReportedOnce) {
  // The recording's file is removed before the save, so the save reports Gone once and never
  // creates the chosen file.
  ASSERT_TRUE(QFile::remove(temporary_));
  dialogs_.QueueFile(target_.filePath("run.txt"));
  EXPECT_EQ(Save().outcome, AcquisitionSaved::Gone);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{"gone:\n" + temporary_});
  EXPECT_FALSE(QFile::exists(target_.filePath("run.txt")));
}

// Needs /dev/shm on a different device from the temporary folder, and is skipped otherwise, so the
// move cannot be a plain rename.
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
  // Only run.txt remains in the target folder, so no intermediate copy is left beside it.
  EXPECT_EQ(QDir(shm.path()).entryList(QDir::Files), QStringList{"run.txt"}) << "no copy left";
}

}  // namespace
