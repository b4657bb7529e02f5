// The live display offscreen against ecusim with the real communication library: the gauges
// follow the virtual engine, a recording lands in an acquisition file (also when the link drops
// halfway or closes, when a save fails or the disk fills up), the save and e-mail boxes, and the
// refresh handed back on closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "contracts/QorEcuLink.h"
#include "contracts/UnitOptions.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "monitor/AcquisitionReader.h"
#include "monitor/LiveDial.h"
#include "monitor/Visualizza.h"
#include "platform/MailClient.h"
#include "platform/WindowMessages.h"
#include "support/EcusimStoreFixture.h"
#include "support/FileSystemFaults.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "windowkit/ShapeWidget.h"

namespace {

constexpr int kTickMs = TFormVisualizza::kRefreshMs;
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLampOff(0xE0, 0xE0, 0xE0);

class LiveDisplayWindowTest : public EcusimStoreFixture {
 protected:
  LiveDisplayWindowTest() : EcusimStoreFixture(clock_) {}

  // The window on a unit started with `arguments`; with `linkClosedFirst` the link is closed
  // before the window opens.
  void Open(const QStringList& arguments, bool linkClosedFirst = false) {
    StartWithConfiguration(arguments);
    if (HasFatalFailure()) return;
    if (linkClosedFirst) link_->Disconnect();
    window_ = std::make_unique<TFormVisualizza>(nullptr, Caption(), install_.path(), Services());
    window_->Refresh().Pause();  // the test ticks
  }
  void TearDown() override {
    window_.reset();
    EcusimStoreFixture::TearDown();
  }
  WindowServices Services() {
    return WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_};
  }
  static QString Caption() { return QStringLiteral("Live - Config: TEST"); }
  QString Text(int id) { return data_->Translator.GetStringCP(id, nullptr); }

  // Ticks as the window's timer does, `count` times, a tick's time apart (real time, for the
  // engine; virtual, for the recording's clock).
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      QTest::qWait(kTickMs);
      clock_.Advance(kTickMs);
      window_->Refresh().Tick();
    }
  }
  // Ticks until `done` holds, for at most `seconds`.
  template <typename Done>
  bool TickUntil(Done done, int seconds) {
    for (int i = 0; i < seconds * 1000 / kTickMs; ++i) {
      Ticks(1);
      if (done()) return true;
    }
    return false;
  }

  // Samples on disk in the running recording.
  std::size_t RecordedSamples() const {
    return ReadAcquisitionFile(window_->RecordingPath()).sampleCount;
  }
  // A file holding `bytes`.
  static void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Lets the window's own timer run for `ms` of real time.
  void RunTimer(int ms) { QTest::qWait(ms); }
  // The unit falls silent; the link gives a silent unit up quickly.
  void Silence() {
    link_->SetLinkParamA(2);      // attempts
    link_->SetLinkParamB(100);    // reply time-out, ms
    link_->SetLinkParamC(0, 50);  // settle time and probe time-out, ms
    server_->Freeze();
  }
  // The unit answers again and the link, which gave it up, is opened again.
  void Speak() {
    server_->Release();
    EcuConnectRecord record{};
    ASSERT_TRUE(link_->Connect(&record));
  }
  bool NoticeShown() const { return !window_->LabelNonAggiornati->isHidden(); }
  // Whether `widget`, painted now, has a pixel of exactly `colour`.
  static bool Paints(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).rgb() == colour.rgb()) return true;
    return false;
  }
  // The darkest lightness `widget` paints (its text, for a reading on a light face).
  static int Darkest(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
  }
  // The gauges' fills, as they show now.
  std::vector<QColor> GaugeColours() const {
    return {window_->ShapeTRid->Colour(), window_->ShapeTGas->Colour(), window_->ShapeGas->Colour(),
            window_->ShapeBenz->Colour()};
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  QTemporaryDir install_;
  QTemporaryDir saves_;
  std::unique_ptr<TFormVisualizza> window_;
};

TEST_F(LiveDisplayWindowTest, EngineOffShowsStillNeedleAndPetrol) {
  Open({"--driver", "key-on"});
  ASSERT_TRUE(window_);
  Ticks(3);
  EXPECT_EQ(window_->Frame().rpm, 0);
  EXPECT_EQ(window_->LabelGiri->text(), "0000");
  EXPECT_EQ(window_->ShapeBenz->Colour(), kRed);
  EXPECT_EQ(window_->ShapeGas->Colour(), kLampOff);
  // The lamps' names are the language's.
  EXPECT_EQ(window_->findChild<QLabel*>("LabelBenz")->text(), "BENZINA");
}

TEST_F(LiveDisplayWindowTest, RpmAndFuelFollowTheVirtualEngine) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  // The engine starts and settles at idle (cold: up to about 1150 rpm).
  EXPECT_TRUE(TickUntil([this] { return window_->Frame().rpm > 700; }, 5));
  EXPECT_LT(window_->Frame().rpm, 1400);
  EXPECT_EQ(window_->ShapeGiri->Rpm(), window_->Frame().rpm);
  EXPECT_EQ(window_->LabelGiri->text(), monitor::RpmText(window_->Frame().rpm));

  data_->SetOption(datastore::kOptionPcSwitch, true);
  data_->SetOption(datastore::kOptionPcFuelGas, true);
  EXPECT_TRUE(TickUntil([this] { return window_->Frame().onGas; }, 5));
  EXPECT_EQ(window_->ShapeGas->Colour(), kYellow);
  EXPECT_EQ(window_->ShapeBenz->Colour(), kLampOff);
}

// The values that stood while the unit was silent are not written as if read again: the file
// holds what was read before and after, its time column jumping over the silence.
TEST_F(LiveDisplayWindowTest, RecordingSurvivesTheLinkDroppingAndReadsBack) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  window_->MenuCominciaDrt->trigger();
  EXPECT_TRUE(window_->Recording());
  EXPECT_FALSE(window_->MenuCominciaDrt->isEnabled());
  EXPECT_TRUE(window_->MenuTerminaDrt->isEnabled());
  EXPECT_TRUE(window_->MenuAcquisizioni->title().startsWith(QString::fromUtf8("\u25CF")));
  Ticks(5);
  Silence();
  Ticks(2);  // the reads fail: the values stand
  EXPECT_TRUE(window_->Recording());
  EXPECT_EQ(RecordedSamples(), 5u) << "no line for the standing values";
  Speak();
  ASSERT_FALSE(HasFatalFailure());
  Ticks(1);
  const QString temporary = window_->RecordingPath();

  const QString chosen = saves_.filePath("run.txt");
  dialogs_.QueueFile(chosen);
  window_->MenuTerminaDrt->trigger();
  EXPECT_FALSE(window_->Recording());
  EXPECT_TRUE(window_->MenuCominciaDrt->isEnabled());
  EXPECT_EQ(window_->MenuAcquisizioni->title(), Text(kTextMenuAcquisitions));
  EXPECT_FALSE(QFile::exists(temporary));

  const AcquisitionData read = ReadAcquisitionFile(chosen);
  ASSERT_EQ(read.status, AcquisitionData::Status::Loaded);
  ASSERT_EQ(read.sampleCount, 6u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(read.columns[0][i], static_cast<float>((i + 1) * kTickMs)) << "TEMPO " << i;
  EXPECT_GE(read.columns[0][5], read.columns[0][4] + 3 * kTickMs + 4000)
      << "the silence, the link's recovery wait included, lies between the two reads";
  EXPECT_GT(read.columns[1][0], 0) << "GIRI";
  EXPECT_GT(read.columns[1][5], 0) << "read from the unit again";
  EXPECT_EQ(read.probes, data_->HasTwoProbes() ? 2 : 1);

  const std::vector<ScriptedDialogs::Shown>& shown = dialogs_.History();
  const auto save = std::find_if(shown.begin(), shown.end(),
                                 [](const ScriptedDialogs::Shown& s) { return s.kind == "save"; });
  ASSERT_NE(save, shown.end());
  EXPECT_EQ(save->request.title, Text(kTextSaveAcquisitionTitle));
  EXPECT_EQ(save->request.folder, install_.path() + "/Acquisition");
  EXPECT_TRUE(QFileInfo(save->request.folder).isDir());
  EXPECT_EQ(save->request.filter, Text(kTextAcquisitionFileType) + "|*.txt");
  EXPECT_EQ(save->request.defaultSuffix, "txt");
}

TEST_F(LiveDisplayWindowTest, StopAndCancelDeletesTheRecording) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  window_->MenuCominciaDrt->trigger();
  Ticks(2);
  const QString temporary = window_->RecordingPath();
  EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith("__acqtmp"));
  window_->MenuTerminaDrt->trigger();  // no file queued: the dialog is cancelled
  EXPECT_FALSE(QFile::exists(temporary));
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
}

// Each name that cannot take the recording is reported and the dialog asked again, until one
// can: the recording ends up in that file, nowhere else.
TEST_F(LiveDisplayWindowTest, AFailedSaveSaysWhyAndAsksAgainUntilSaved) {
  Open({"--driver", "key-on"});
  ASSERT_TRUE(window_);
  ASSERT_TRUE(QDir(saves_.path()).mkdir("taken.txt"));
  const struct {
    const char* name;
    QString failing;
    QString message;
  } cases[] = {
      {"existing file that cannot be replaced", saves_.filePath("taken.txt"),
       Text(kTextCannotReplaceFile) + "\n" + Text(kTextChooseOtherName)},
      {"missing folder", saves_.filePath("gone/run.txt"), Text(kTextRecordingCannotSaveHere)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.Clear();
    window_->MenuCominciaDrt->trigger();
    Ticks(1);
    const QString temporary = window_->RecordingPath();
    const QString chosen = saves_.filePath(QString::fromLatin1(c.name) + ".txt");
    dialogs_.QueueFile(c.failing);
    dialogs_.QueueFile(chosen);
    window_->MenuTerminaDrt->trigger();
    ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
    EXPECT_TRUE(dialogs_.MessageTexts()[0].startsWith(c.message))
        << dialogs_.MessageTexts()[0].toStdString();
    EXPECT_EQ(dialogs_.History()[1].caption, Caption());
    EXPECT_EQ(dialogs_.History()[2].kind, "save");
    EXPECT_EQ(ReadAcquisitionFile(chosen).sampleCount, 1u);
    EXPECT_FALSE(QFile::exists(temporary));
  }
  EXPECT_TRUE(QFileInfo(saves_.filePath("taken.txt")).isDir());
  EXPECT_FALSE(QFile::exists(saves_.filePath("gone")));
}

TEST_F(LiveDisplayWindowTest, ARecordingThatCannotStartSaysSoAndRecordsNothing) {
  Open({"--driver", "key-on"});
  ASSERT_TRUE(window_);
  const QString notAFolder = saves_.filePath("not-a-folder");
  Put(notAFolder, {});
  {
    const TemporaryFolderAt refusing(QFile::encodeName(notAFolder));
    window_->MenuCominciaDrt->trigger();
  }
  ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
  EXPECT_TRUE(dialogs_.MessageTexts()[0].startsWith(Text(kTextRecordingCannotStart) + "\n" +
                                                    notAFolder + "/__acqtmp0.txt"))
      << dialogs_.MessageTexts()[0].toStdString();
  EXPECT_EQ(dialogs_.History()[0].caption, Caption());
  EXPECT_FALSE(window_->Recording());
  EXPECT_TRUE(window_->MenuCominciaDrt->isEnabled());
  EXPECT_FALSE(window_->MenuTerminaDrt->isEnabled());
  EXPECT_EQ(window_->MenuAcquisizioni->title(), Text(kTextMenuAcquisitions));
  Ticks(1);
  window_->MenuTerminaDrt->trigger();
  EXPECT_EQ(dialogs_.History().size(), 1u) << "no save dialog for a recording that never ran";
}

TEST_F(LiveDisplayWindowTest, AFullDiskEndsTheRecordingSaysSoAndOffersWhatWasRecorded) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  window_->MenuCominciaDrt->trigger();
  Ticks(2);
  const QString temporary = window_->RecordingPath();
  const QString chosen = saves_.filePath("full.txt");
  {
    const DiskFullAfter full(static_cast<rlim_t>(QFileInfo(temporary).size() + 10));
    dialogs_.QueueFile(chosen);
    Ticks(1);
  }
  EXPECT_FALSE(window_->Recording());
  EXPECT_TRUE(window_->MenuCominciaDrt->isEnabled());
  ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
  EXPECT_TRUE(dialogs_.MessageTexts()[0].startsWith(Text(kTextRecordingWriteFailed) + "\n" +
                                                    temporary + "\n"));
  ASSERT_EQ(dialogs_.History().size(), 2u);
  EXPECT_EQ(dialogs_.History()[1].kind, "save");
  const AcquisitionData saved = ReadAcquisitionFile(chosen);
  ASSERT_EQ(saved.status, AcquisitionData::Status::Loaded);
  EXPECT_EQ(saved.sampleCount, 2u) << "every whole line recorded before the disk filled up";
  EXPECT_FALSE(saved.endCut);
  EXPECT_FALSE(QFile::exists(temporary));
}

// The window's own timer, as it runs: the link closing while the window is open, or closed
// before it opens, leaves the values standing, shown as not current, and the recording running
// without a line for them.
class LiveDisplayLinkClosedTest : public LiveDisplayWindowTest {
 protected:
  void RecordThroughTheTimer(bool closedFirst) {
    Open({"--driver", "idle"}, closedFirst);
    ASSERT_TRUE(window_);
    window_->Refresh().Resume();
    window_->MenuCominciaDrt->trigger();
    if (!closedFirst) {
      RunTimer(3 * kTickMs);
      ASSERT_GE(RecordedSamples(), 1u) << "the timer runs";
      link_->Disconnect();
      WindowMessageEvent closed(kMsgNotify, 0, kNotifyLinkClosed);
      QCoreApplication::sendEvent(window_.get(), &closed);
    }
    const std::size_t before = RecordedSamples();
    const int rpm = window_->Frame().rpm;
    RunTimer(6 * kTickMs);
    EXPECT_TRUE(window_->Refresh().Ticking());
    EXPECT_TRUE(window_->Recording());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(window_->Frame().rpm, rpm) << "the values stand";
    EXPECT_EQ(RecordedSamples(), before) << "no line for the standing values";

    const QString chosen = saves_.filePath("closed.txt");
    dialogs_.QueueFile(chosen);
    window_->MenuTerminaDrt->trigger();
    const AcquisitionData saved = ReadAcquisitionFile(chosen);
    ASSERT_EQ(saved.status, AcquisitionData::Status::Loaded);
    EXPECT_EQ(saved.sampleCount, before);
  }
};

TEST_F(LiveDisplayLinkClosedTest, ClosingWhileOpenKeepsRecordingWithoutStandingValues) {
  RecordThroughTheTimer(false);
}

TEST_F(LiveDisplayLinkClosedTest, OpeningWithTheLinkClosedRecordsNoStandingValues) {
  RecordThroughTheTimer(true);
}

// A silent unit: the link waits seconds before it gives the unit up. The values are shown as not
// current as soon as a read fails, before that wait, and as live again with the next record.
TEST_F(LiveDisplayWindowTest, ASilentUnitsValuesShowAsNotCurrentUntilARecordArrives) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  ASSERT_TRUE(TickUntil([this] { return window_->Frame().rpm > 0; }, 5));
  const QString rpm = window_->LabelGiri->text();
  const std::vector<QColor> live = GaugeColours();
  EXPECT_FALSE(NoticeShown());
  EXPECT_LT(Darkest(window_->LabelGiri), 0x40) << "a black reading";
  EXPECT_TRUE(Paints(window_->ShapeGiri, QColor(0x00, 0x00, 0x80))) << "the navy needle";

  Silence();
  QTest::qWait(kTickMs);
  clock_.Advance(kTickMs);
  bool shownBeforeTheWait = false;
  bool waited = false;
  clock_.SetAfterSleep([&](std::uint64_t) {
    if (!waited) shownBeforeTheWait = NoticeShown();
    waited = true;
  });
  window_->Refresh().Tick();
  clock_.SetAfterSleep({});
  EXPECT_TRUE(waited) << "the link waited for the unit";
  EXPECT_TRUE(shownBeforeTheWait);
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(window_->LabelNonAggiornati->text(), Text(kTextLiveNotCurrent));
  EXPECT_EQ(window_->LabelGiri->text(), rpm) << "the last values stand";
  EXPECT_GE(Darkest(window_->LabelGiri), 0x80) << "a grey reading";
  EXPECT_FALSE(Paints(window_->ShapeGiri, QColor(0x00, 0x00, 0x80)));
  for (const QColor& colour : GaugeColours())
    EXPECT_LT(colour.hsvSaturation(), 100) << colour.name().toStdString() << ": greyed";
  Ticks(2);
  EXPECT_TRUE(NoticeShown()) << "still silent";

  Speak();
  ASSERT_FALSE(HasFatalFailure());
  Ticks(1);
  EXPECT_TRUE(window_->Frame().current);
  EXPECT_FALSE(NoticeShown());
  EXPECT_LT(Darkest(window_->LabelGiri), 0x40);
  EXPECT_TRUE(Paints(window_->ShapeGiri, QColor(0x00, 0x00, 0x80)));
  EXPECT_EQ(GaugeColours(), live);
}

TEST_F(LiveDisplayWindowTest, SendByMailResults) {
  Open({"--driver", "key-on"});
  ASSERT_TRUE(window_);
  window_->MenuCominciaDrt->trigger();
  Ticks(1);
  const QString saved = saves_.filePath("mail.txt");
  dialogs_.QueueFile(saved);
  window_->MenuTerminaDrt->trigger();

  struct Case {
    int result;
    bool box;
    QString text;
  };
  const Case cases[] = {
      {mail::kSuccess, false, {}},
      {mail::kUserAbort, false, {}},
      {mail::kFailure, true, MailResultText(mail::kFailure)},
      {mail::kAttachmentNotFound, true, MailResultText(mail::kAttachmentNotFound)},
      {99, true, QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    dialogs_.Clear();
    mail_.SetResult(c.result);
    dialogs_.QueueFile(saved);
    window_->MenuSend->trigger();
    ASSERT_FALSE(dialogs_.History().empty());
    EXPECT_EQ(dialogs_.History()[0].kind, "open");
    EXPECT_EQ(dialogs_.History()[0].request.fileName, saved) << "the last saved file offered";
    EXPECT_EQ(dialogs_.History()[0].request.title, Text(kTextOpenAcquisitionTitle));
    EXPECT_EQ(mail_.SentMail().back().subject, "mail.txt");
    EXPECT_EQ(mail_.SentMail().back().attachmentPath, saved);
    ASSERT_EQ(dialogs_.History().size(), c.box ? 2u : 1u);
    if (c.box) {
      EXPECT_EQ(dialogs_.History()[1].text, c.text);
      EXPECT_EQ(dialogs_.History()[1].caption, Caption());
    }
  }
  dialogs_.Clear();
  window_->MenuSend->trigger();  // the open dialog cancelled: nothing is sent
  EXPECT_EQ(mail_.SentMail().size(), std::size(cases));
}

TEST_F(LiveDisplayWindowTest, ChartItemOpensTheChosenFileInTheChart) {
  Open({"--driver", "key-on"});
  ASSERT_TRUE(window_);
  // The acquisition chart itself: a file that is not a recording gives its one error box.
  const QString notARecording = saves_.filePath("notes.txt");
  Put(notARecording, "shopping list\nbread");
  dialogs_.Clear();
  dialogs_.QueueFile(notARecording);
  window_->MenuGrafico->trigger();
  ASSERT_EQ(dialogs_.History().size(), 2u);
  EXPECT_EQ(dialogs_.History()[1].text, Text(kTextInvalidFileFormat));

  QString charted;
  window_ = std::make_unique<TFormVisualizza>(
      nullptr, Caption(), install_.path(), Services(),
      [&charted](QWidget*, const QString& path) { charted = path; });
  dialogs_.QueueFile(saves_.filePath("a.txt"));
  window_->MenuGrafico->trigger();
  EXPECT_EQ(charted, saves_.filePath("a.txt"));
}

TEST_F(LiveDisplayWindowTest, ClosingStopsTheRecordingAndHandsTheRefreshBack) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  EXPECT_FALSE(data_->TimerIO.isActive());
  EXPECT_EQ(data_->LiveCode(), TFormVisualizza::kLiveCode);
  window_->MenuCominciaDrt->trigger();
  Ticks(1);
  const QString temporary = window_->RecordingPath();
  const QString chosen = saves_.filePath("closed.txt");
  dialogs_.QueueFile(chosen);
  window_->reject();  // Esc, the close box and ButtonEsci all end here
  EXPECT_FALSE(QFile::exists(temporary));
  EXPECT_EQ(ReadAcquisitionFile(chosen).status, AcquisitionData::Status::Loaded);
  EXPECT_TRUE(data_->TimerIO.isActive());
  EXPECT_EQ(data_->LiveCode(), TStreamDati::kSerialWatchCode);
}

TEST_F(LiveDisplayWindowTest, WithTheLinkClosedTheValuesStandStill) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  EXPECT_TRUE(TickUntil([this] { return window_->Frame().rpm > 0; }, 5));
  const QString shown = window_->LabelGiri->text();
  link_->Disconnect();
  Ticks(3);
  EXPECT_EQ(window_->LabelGiri->text(), shown);
}

}  // namespace
