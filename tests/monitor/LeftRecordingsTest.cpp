// Recordings left in the temporary folder, offered at start-up: one of a copy that was killed
// while recording, one a running copy is writing, and the technician's answers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "monitor/AcquisitionReader.h"
#include "monitor/AcquisitionRecording.h"
#include "monitor/LeftRecordings.h"
#include "persistence/TemporaryFiles.h"
#include "support/ScriptedDialogs.h"

namespace {

// The stamp given to Start; the first offer box is expected to show it, decoded from UTF-8,
// between the two translated texts.
const QByteArray kLeftStamp = "lunedì 14 dicembre 2026 09:30:00";
// Appended by both the killed and the running copy; its second value, 1500, is what column 1 of a
// saved file is compared against.
const AcquisitionSample kLeftSample = {0, 1500, 0.5, 3, 4, 1.1, 60, 35};

// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike in the expectations below.
QByteArray LeftContents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The glob takes every name starting with __acqtmp, lock files included, so callers either filter
// for .txt or remove all of them.
QStringList Recordings() {
  return QDir(QDir::tempPath()).entryList({"__acqtmp*"}, QDir::Files | QDir::Hidden);
}

// A copy of the tool that records `samples` samples and is killed before it stops: the lock
// beside its file is left to a process that is gone. Returns the file.
QString RecordAndGetKilled(int samples) {
  // The body runs in a child process and appends at 200, 400, 600 ... ms. If Start fails the child
  // exits with 1 instead of the signal, and the expectation fails. The child never stops its
  // recording, so the file and its lock stay behind.
  EXPECT_EXIT(
      {
        AcquisitionRecording recording;
        if (!recording.Start(1, kLeftStamp, 0)) std::_Exit(1);
        for (int i = 1; i <= samples; ++i) recording.Append(kLeftSample, 200u * i);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // Only .txt names, so the lock beside each file is skipped. SetUp emptied the folder, so the
  // killed copy's file is the one expected here; sorting makes the pick of the last name
  // repeatable.
  QStringList left = Recordings().filter(QRegularExpression("\\.txt$"));
  left.sort();
  return left.isEmpty() ? QString() : QDir(QDir::tempPath()).filePath(left.last());
}

class LeftRecordingsTest : public ::testing::Test {
 protected:
  // Removes every __acqtmp match, locks included, so each test starts and ends with no left
  // recordings. The table test also calls it before each case.
  void SetUp() override {
    QDir folder(QDir::tempPath());
    for (const QString& name : Recordings()) folder.remove(name);
  }
  void TearDown() override { SetUp(); }
  int Offer() {
    // The caption is what the offer box must carry. The install path is where the save dialog's
    // Acquisition folder is expected to be.
    return OfferLeftRecordings(dialogs_, translator_, install_.path(), "Gas ECU Service");
  }
  // Uses the same translator as the offer, so the expected texts follow its language.
  QString Text(int id) { return translator_.GetStringCP(id, nullptr); }

  TTranslator translator_;
  ScriptedDialogs dialogs_;
  QTemporaryDir install_;
};

TEST_F(LeftRecordingsTest, AKilledCopysRecordingIsSavedWholeAndARunningCopysIsLeftAlone) {
  const QString killed = RecordAndGetKilled(3);
  ASSERT_FALSE(killed.isEmpty());
  ASSERT_TRUE(QFile::exists(killed + ".lock")) << "a killed copy leaves its lock";
  // Another copy started since, on another display, is recording now.
  AcquisitionRecording running;
  // This copy holds a live lock, so the offer has to pass its file by.
  ASSERT_TRUE(running.Start(1, kLeftStamp, 0));
  ASSERT_TRUE(running.Append(kLeftSample, 200));

  const QString chosen = install_.filePath("Acquisition/kept.txt");
  // Answers are taken in order: Yes to the offer box, then the queued name for the save dialog.
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  dialogs_.QueueFile(chosen);
  EXPECT_EQ(Offer(), 1) << "only the killed copy's recording is offered";

  const std::vector<ScriptedDialogs::Shown>& shown = dialogs_.History();
  // Two boxes only, the question and the save dialog; the running copy's file adds none.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, Text(kTextRecordingLeftBehind) + "\n" + QString::fromUtf8(kLeftStamp) +
                               "\n\n" + Text(kTextRecordingLeftBehindChoice));
  EXPECT_EQ(shown[0].caption, "Gas ECU Service");
  EXPECT_EQ(shown[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(shown[1].kind, "save");
  EXPECT_EQ(shown[1].request.title, Text(kTextSaveAcquisitionTitle));
  EXPECT_EQ(shown[1].request.folder, install_.filePath("Acquisition"));
  EXPECT_TRUE(shown[1].request.overwritePrompt);

  const AcquisitionData saved = ReadAcquisitionFile(chosen);
  ASSERT_EQ(saved.status, AcquisitionData::Status::Loaded);
  EXPECT_EQ(saved.sampleCount, 3u) << "every sample recorded before the kill";
  EXPECT_EQ(saved.columns[1], (std::vector<float>{1500, 1500, 1500}));
  // Saving moves the recording out: neither the temporary file nor its lock remains.
  EXPECT_FALSE(QFile::exists(killed));
  EXPECT_FALSE(QFile::exists(killed + ".lock"));

  // The running copy goes on writing its file, and a later start still leaves it alone.
  EXPECT_TRUE(running.Append(kLeftSample, 400));
  // Clears the history, so any box shown by the second offer would appear here.
  dialogs_.Clear();
  EXPECT_EQ(Offer(), 0);
  EXPECT_TRUE(dialogs_.History().empty());
  const std::unique_ptr<RecordingFile> stopped = running.Stop();
  // Two samples: the one at 200 ms and the one at 400 ms, appended on either side of the first
  // offer.
  EXPECT_EQ(ReadAcquisitionFile(stopped->Path()).sampleCount, 2u);
}

// What the disk holds after each answer, the recording being one a copy left without a lock
// (an earlier version of the tool).
TEST_F(LeftRecordingsTest, OnlyNoDeletesTheRecording) {
  // saveChosen queues a name for the save dialog, and leaving it out acts as a cancel;
  // temporaryKept is whether the left file survives; boxes is how many boxes are shown.
  struct Case {
    const char* name;
    std::vector<MessageAnswer> answers;
    bool saveChosen;
    bool temporaryKept;
    int boxes;
  };
  const Case cases[] = {
      {"yes, then a name", {MessageAnswer::Yes}, true, false, 2},
      {"yes, then cancel", {MessageAnswer::Yes}, false, true, 2},
      {"no", {MessageAnswer::No}, false, false, 1},
      {"cancel", {MessageAnswer::Cancel}, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the folder again because a cancelled case leaves its file behind.
    SetUp();
    dialogs_.Clear();
    // Written without a lock beside it, so it is offered like a file from a copy that is gone.
    const QString left = QDir(QDir::tempPath()).filePath("__acqtmp7.txt");
    {
      QFile file(left);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("Ver. 1 1 real time data VIR4400, x\nTEMPO\n0\t1\t2\t3\t4\t5\t6\t7");
    }
    // Read back so the saved and kept files can be compared byte for byte.
    const QByteArray recorded = LeftContents(left);
    // The case name becomes the file name, so each case saves to a file of its own.
    const QString chosen = install_.filePath(QStringLiteral("Acquisition/%1.txt").arg(c.name));
    for (const MessageAnswer answer : c.answers) dialogs_.QueueAnswer(answer);
    if (c.saveChosen) dialogs_.QueueFile(chosen);
    EXPECT_EQ(Offer(), 1);
    EXPECT_EQ(dialogs_.History().size(), static_cast<std::size_t>(c.boxes));
    EXPECT_EQ(LeftContents(chosen), c.saveChosen ? recorded : QByteArray());
    EXPECT_EQ(LeftContents(left), c.temporaryKept ? recorded : QByteArray());
    EXPECT_FALSE(QFile::exists(left + ".lock")) << "released after the offer";
  }
}

TEST_F(LeftRecordingsTest, OtherFilesOfTheTemporaryFolderAreNotOffered) {
  // None of these matches the offered form: no digits, a letter after the digits, another suffix,
  // or a prefix before __acqtmp.
  for (const char* name : {"__acqtmp.txt", "__acqtmp1x.txt", "__acqtmp2.tmp", "x__acqtmp3.txt"}) {
    QFile file(QDir(QDir::tempPath()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // A symbolic link with a well-formed name is not offered either.
  ASSERT_TRUE(QFile::link(QDir(QDir::tempPath()).filePath("__acqtmp.txt"),
                          QDir(QDir::tempPath()).filePath("__acqtmp4.txt")));
  EXPECT_EQ(Offer(), 0);
  EXPECT_TRUE(dialogs_.History().empty());
  // This name falls outside the __acqtmp glob, so SetUp would not remove it; it is deleted here.
  QDir(QDir::tempPath()).remove("x__acqtmp3.txt");
}

}  // namespace
