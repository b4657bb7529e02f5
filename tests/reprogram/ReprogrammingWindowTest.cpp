// Reprogramming offscreen against ecusim with the real communication library: the programming
// dialog with its open dialog answered by script, the sequence with its boxes, and what the unit
// holds afterwards. The program's own waits run on the virtual clock; the line is quick.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <array>
#include <memory>

#include "FirmwareFiles.h"
#include "app/Main.h"
#include "bindings/ConfigBaseLibrary.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "l10n/TextIds.h"
#include "link/EcuIdentity.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/MailClient.h"
#include "platform/WindowMessages.h"
#include "reprogram/ReprogrammingSequence.h"
#include "reprogram/ReprogrammingWaitView.h"
#include "reprogram/Scaricafile.h"
#include "support/ConfigurationValues.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "windowkit/WaitWindowView.h"

namespace {

using Outcome = ReprogrammingSequence::Outcome;

class ReprogrammingOnEcusim : public EcusimStoreFixture {
 protected:
  ReprogrammingOnEcusim()
      : EcusimStoreFixture(clock_, InstallFolder::kResources | InstallFolder::kConfigBase) {}

  enum class UnitState { Configured, Linked, NoApplication };
  // ecusim with a unit that restarts at once; Configured: its configuration read as after a
  // connect. The link gives up quickly on a silent line.
  void Start(const QStringList& arguments, UnitState state = UnitState::Configured) {
    const QStringList quick = {"--restart-ms", "0", "--restart-silence", "0"};
    if (state == UnitState::Configured) {
      StartWithConfiguration(quick + arguments);
    } else {
      EcusimStoreFixture::Start(quick + arguments, state == UnitState::Linked);
    }
    if (HasFatalFailure()) return;
    ASSERT_TRUE(data_->ReadEcuIdentity());
    data_->LoadStdTexts();
    link_->SetLinkParamA(2);      // attempts
    link_->SetLinkParamB(100);    // reply time-out, ms
    link_->SetLinkParamC(0, 50);  // settle time and probe time-out, ms
  }
  void TearDown() override {
    window_.reset();
    form_.reset();
    configBase_.Unbind();
    EcusimStoreFixture::TearDown();
  }

  WindowServices Services() {
    return WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_};
  }
  QString File(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(firmwarefiles::Write(path, bytes));
    return path;
  }
  TFormScarica& Form() {
    if (!form_) {
      form_ = std::make_unique<TFormScarica>(nullptr, Services());
      form_->SetFirmwareFolder(dir_.path());
    }
    return *form_;
  }
  // Presses `button` of `form` as soon as the dialog is on screen.
  void PressWhenShown(TFormScarica& form, QPushButton* TFormScarica::*button) {
    auto* timer = new QTimer(&form);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, &form, [&form, button, timer] {
      if (!form.isVisible()) return;
      timer->stop();
      timer->deleteLater();
      QTest::mouseClick(form.*button, Qt::LeftButton);
    });
    timer->start();
  }
  // The main window's command: the file chosen in the dialog, Programma pressed, the sequence.
  Outcome Program(const QString& path) {
    dialogs_.QueueFile(path);
    PressWhenShown(Form(), &TFormScarica::ButtonRiprogr);
    if (Form().Run() != QDialog::Accepted) return Outcome::NotStarted;
    WaitWindowView wait;
    ReprogrammingWaitView view(nullptr, QStringLiteral("Main"), wait);
    return ReprogrammingSequence(*data_, personalisation_, dialogs_, clock_, view)
        .Run(Form().FileName());
  }
  QString Text(int id) { return data_->Translator.GetStringCP(id, nullptr); }
  // The last word of a programming that read the unit's own configuration afterwards.
  QString ReadBackTold() {
    return Text(kTextReprogrammingDone) + QLatin1Char('\n') + Text(kTextConfigurationReadFromUnit);
  }
  // The boxes with an error code of the reprogramming.
  QStringList ProgrammingBoxes() const {
    return dialogs_.MessageTexts().filter(QRegularExpression(QStringLiteral("CODE: [PC]\\d")));
  }
  // Firmware major.minor as the unit reports it now; the link is opened again when needed.
  QString UnitFirmware() {
    EcuConnectRecord record{};
    if (link_->IsConnected() == 0 && !link_->Connect(&record)) return QStringLiteral("no link");
    std::array<std::uint8_t, TStreamDati::kIdentityBytes> identity{};
    if (!link_->ReadIdentity(identity.data(), static_cast<int>(identity.size()))) {
      return QStringLiteral("no identity");
    }
    return QStringLiteral("%1.%2")
        .arg(identity[identity::kFirmwareMajorByte])
        .arg(identity[identity::kFirmwareMinorByte]);
  }
  // Opens the link again once a dropped line answers; false after `seconds`.
  bool ConnectWhenTheLineIsBack(int seconds) {
    QElapsedTimer waited;
    waited.start();
    EcuConnectRecord record{};
    while (!link_->Connect(&record)) {
      if (waited.elapsed() > seconds * 1000) return false;
      QThread::msleep(200);
    }
    return true;
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  QTemporaryDir dir_;
  ConfigBaseLibrary configBase_;
  std::unique_ptr<TFormScarica> form_;
  std::unique_ptr<TFormMain> window_;
};

TEST_F(ReprogrammingOnEcusim, TheDialogAsksForAFileFirstAndRemembersIt) {
  Start({}, UnitState::Linked);
  ASSERT_FALSE(HasFatalFailure());
  TFormScarica& form = Form();
  EXPECT_EQ(form.Run(), QDialog::Rejected) << "the open dialog was cancelled";
  ASSERT_EQ(dialogs_.History().size(), 1u);
  const FileDialogRequest& asked = dialogs_.History().back().request;
  EXPECT_EQ(asked.title, Text(kTextFirmwareDialogTitle));
  EXPECT_EQ(asked.folder, dir_.path());
  EXPECT_EQ(asked.filter, Text(kTextFirmwareFourCylinders) + QStringLiteral("|*.f34"))
      << "linked to a model-30 unit: its entry alone";
  EXPECT_TRUE(form.LabelN->text().isEmpty());

  const QString path = File(QStringLiteral("v49.f34"), firmwarefiles::Firmware(30, 4, 9));
  dialogs_.QueueFile(path);
  PressWhenShown(form, &TFormScarica::ButtonAnnulla);
  EXPECT_EQ(form.Run(), QDialog::Rejected);
  EXPECT_EQ(form.LabelN->text(), QStringLiteral("v49.f34"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d.\\d\\d.\\d{4} - \\d\\d.\\d\\d$"))
                  .match(form.LabelD->text())
                  .hasMatch())
      << form.LabelD->text().toStdString();

  dialogs_.Clear();
  PressWhenShown(form, &TFormScarica::ButtonRiprogr);
  EXPECT_EQ(form.Run(), QDialog::Accepted);
  EXPECT_TRUE(dialogs_.History().empty()) << "the file chosen before is kept";
  EXPECT_EQ(form.FileName(), path);
}

// The data store's refresh stays stopped until the end: its serial watch used to be able to run
// (and start a connect of its own) while the unit restarted, its waits letting timers through.
TEST_F(ReprogrammingOnEcusim, AGoodFileProgramsTheUnitAndWritesTheConfigurationBack) {
  Start({"--firmware", "4.8", "--restart-silence", "1500"});  // longer than the program's wait
  ASSERT_FALSE(HasFatalFailure());
  // A change the unit has not seen yet: only the write-back can bring it there.
  data_->Image().Set(528, 0, 2345);
  const auto configuration = PlainConfigurationValues(*data_);

  // Neither the refresh nor a connect the library asks for may run in the sequence's waits.
  int activeDuringSleeps = 0;
  int connectAllowedDuringSleeps = 0;
  clock_.SetAfterSleep([&](std::uint64_t) {
    if (data_->TimerIO.isActive()) ++activeDuringSleeps;
    if (!data_->LinkIsHeld()) ++connectAllowedDuringSleeps;
  });
  EXPECT_EQ(Program(File(QStringLiteral("v49.f34"), firmwarefiles::Firmware(30, 4, 9))),
            Outcome::Programmed);
  clock_.SetAfterSleep({});
  EXPECT_EQ(activeDuringSleeps, 0);
  EXPECT_EQ(connectAllowedDuringSleeps, 0);
  const auto& posted = messenger_.Messages();
  EXPECT_TRUE(std::none_of(posted.begin(), posted.end(), [](const RecordingMessenger::Message& m) {
    return m.message == kMsgNotify && m.lParam == kNotifyConnectAgain;
  })) << "the link is up: nothing to connect again";
  EXPECT_TRUE(data_->TimerIO.isActive()) << "started again at the end";
  EXPECT_TRUE(ProgrammingBoxes().isEmpty()) << ProgrammingBoxes().join('|').toStdString();
  EXPECT_EQ(dialogs_.MessageTexts().filter(Text(kTextReprogrammingDone)),
            QStringList(Text(kTextReprogrammingDone)))
      << "told once, written back";
  EXPECT_EQ(UnitFirmware(), QStringLiteral("4.9"));
  EXPECT_TRUE(link_->IsApplicationValid());

  data_->Image().Clear();
  data_->Image().Set(633, 0, 2560);
  ASSERT_TRUE(TransferConfiguration(*data_, transfer::TxReadEcu, {}, 0, transfer::GroupAll, false));
  int differing = 0;
  for (const auto& [name, value] : PlainConfigurationValues(*data_)) {
    if (value != configuration.at(name) && ++differing <= 5) {
      ADD_FAILURE() << name << ": unit " << value << ", before " << configuration.at(name);
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(ReprogrammingOnEcusim, FilesThatFailTheirChecksWriteNothingToTheUnit) {
  Start({"--firmware", "4.8"}, UnitState::Linked);
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray good = firmwarefiles::Firmware(30, 4, 9);
  QByteArray damaged = good;
  damaged[good.size() / 2] = static_cast<char>(damaged[good.size() / 2] ^ 0x04);
  struct Case {
    const char* what;
    QString path;
    const char* code;
  };
  const Case cases[] = {
      {"another model's file", File(QStringLiteral("v49.f68"), firmwarefiles::Firmware(31, 4, 9)),
       "P02"},
      {"damaged", File(QStringLiteral("damaged.f34"), damaged), "P04"},
      {"truncated", File(QStringLiteral("truncated.f34"), good.left(good.size() - 100)), "P04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.Clear();
    form_.reset();  // a new dialog asks for its file
    EXPECT_EQ(Program(c.path), Outcome::NotStarted);
    EXPECT_EQ(ProgrammingBoxes(),
              QStringList(Text(kTextProgrammingImpossible) +
                          QStringLiteral("\n(ERR.CODE: %1)").arg(QLatin1String(c.code))));
    EXPECT_TRUE(link_->IsApplicationValid()) << "the boot loader never started";
    EXPECT_EQ(UnitFirmware(), QStringLiteral("4.8"));
  }
}

// The unit used to stay in programming after the last failed attempt: the link was closed first
// and the end of programming never reached it.
TEST_F(ReprogrammingOnEcusim, ALowSupplyIsToldAtEachAttemptAndProgramsNothing) {
  Start({"--low-battery", "--firmware", "4.8", "--log-changes"}, UnitState::Linked);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Program(File(QStringLiteral("v49.f34"), firmwarefiles::Firmware(30, 4, 9))),
            Outcome::ProgrammingFailed);
  const QString retry = Text(kTextLowSupply) + QStringLiteral("\n(ERR.CODE: P05)");
  EXPECT_EQ(ProgrammingBoxes(),
            QStringList({retry, retry,
                         Text(kTextProgrammingImpossible) + QStringLiteral("\n(ERR.CODE: P05)")}));
  EXPECT_EQ(link_->IsConnected(), 0) << "closed after the last attempt";
  const QStringList changes = server_->TakeChanges();
  ASSERT_FALSE(changes.isEmpty());
  EXPECT_EQ(changes.back(), QStringLiteral("program end -> 0")) << changes.join('|').toStdString();
  EXPECT_EQ(UnitFirmware(), QStringLiteral("4.8"));
}

TEST_F(ReprogrammingOnEcusim,
       ALineDroppedWhileProgrammingFailsThreeAttemptsAndTheUnitWaitsForFirmware) {
  // The line falls silent for 4 s in the middle of the image (about 300 parts of 1 KiB).
  Start({"--drop-after", "120", "--drop-ms", "4000"}, UnitState::Linked);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Program(File(QStringLiteral("big.f34"), firmwarefiles::Firmware(30, 4, 9, 300 * 1024))),
            Outcome::ProgrammingFailed);
  const QStringList boxes = ProgrammingBoxes();
  ASSERT_EQ(boxes.size(), 3) << boxes.join('|').toStdString();
  EXPECT_TRUE(boxes[0].startsWith(Text(kTextAttemptFailed)));
  EXPECT_TRUE(boxes[1].startsWith(Text(kTextAttemptFailed)));
  EXPECT_TRUE(boxes[2].startsWith(Text(kTextProgrammingImpossible)));
  EXPECT_EQ(link_->IsConnected(), 0);

  ASSERT_TRUE(ConnectWhenTheLineIsBack(10));
  EXPECT_FALSE(link_->IsApplicationValid()) << "the next connect offers reprogramming (C05)";
}

TEST_F(ReprogrammingOnEcusim, AUnitWithoutApplicationIsReprogrammedFromTheConnectRefusal) {
  Start({"--no-application", "--firmware", "4.8"}, UnitState::NoApplication);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(configBase_.Bind());
  data_->SetConfigResources(
      [this](int number, int kind) { return configBase_.ResourceBytes(number, kind); });
  window_ = std::make_unique<TFormMain>(QStringLiteral("Gas ECU Service"), Services(), configBase_);
  dialogs_.QueueFile(File(QStringLiteral("v49.f34"), firmwarefiles::Firmware(30, 4, 9)));
  PressWhenShown(*window_->FormScarica(), &TFormScarica::ButtonRiprogr);

  window_->ActionConnettiExecute();
  EXPECT_EQ(ProgrammingBoxes(),
            QStringList(Text(kTextCannotConnect) + QLatin1Char('\n') + Text(kTextReprogram) +
                        QStringLiteral("\n(ERR.CODE: C05)")));
  EXPECT_TRUE(link_->IsApplicationValid());
  EXPECT_EQ(UnitFirmware(), QStringLiteral("4.9"));
}

// After a line dropped in the middle of the image, the next attempt used to go on sending image
// data without beginning again: the unit refused it, and so every later attempt.
TEST_F(ReprogrammingOnEcusim, ALineBackBeforeTheSecondAttemptProgramsTheUnit) {
  // The line falls silent for 1.5 s about half-way through the image (64 parts of 1 KiB).
  Start({"--drop-after", "36", "--drop-ms", "1500", "--firmware", "4.8"}, UnitState::Linked);
  ASSERT_FALSE(HasFatalFailure());
  // The technician reads the retry box for longer than the line stays silent.
  dialogs_.WhileShown([](const ScriptedDialogs::Shown&) { QTest::qWait(2000); });
  EXPECT_EQ(Program(File(QStringLiteral("big.f34"), firmwarefiles::Firmware(30, 4, 9, 64 * 1024))),
            Outcome::Programmed);
  const QStringList boxes = ProgrammingBoxes();
  ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
  EXPECT_TRUE(boxes[0].startsWith(Text(kTextAttemptFailed)));
  EXPECT_EQ(UnitFirmware(), QStringLiteral("4.9"));
  EXPECT_TRUE(link_->IsApplicationValid());
}

// A unit refused at connection for a missing application (C05) used to get the offline base
// configuration of model 30 written over its own after programming, and the serial number the
// memory held. It keeps both: its configuration is read and the technician told.
TEST_F(ReprogrammingOnEcusim, AUnitRecoveredFromC05KeepsItsConfigurationAndSerialNumber) {
  Start({"--no-application", "--model", "38", "--firmware", "4.8", "--log-changes"},
        UnitState::NoApplication);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(configBase_.Bind());
  data_->SetConfigResources(
      [this](int number, int kind) { return configBase_.ResourceBytes(number, kind); });
  window_ = std::make_unique<TFormMain>(QStringLiteral("Gas ECU Service"), Services(), configBase_);
  dialogs_.QueueFile(File(QStringLiteral("v49.f6t"), firmwarefiles::Firmware(38, 4, 9)));
  PressWhenShown(*window_->FormScarica(), &TFormScarica::ButtonRiprogr);

  window_->ActionConnettiExecute();
  EXPECT_EQ(UnitFirmware(), QStringLiteral("4.9"));
  const QStringList written = server_->TakeChanges().filter(QRegularExpression("^write "));
  EXPECT_TRUE(written.isEmpty()) << written.mid(0, 5).join('|').toStdString();
  EXPECT_EQ(Unit(datastore::kParamCylinders), 5) << "six cylinders, as model 38 came";
  EXPECT_EQ(data_->GetEcuSerial(), QByteArray("7Hk2Qz9LmP4xT1vB8nRw")) << "read from the unit";
  EXPECT_EQ(data_->GetValue(datastore::kParamCylinders), 6) << "memory holds the unit's now";
  EXPECT_TRUE(dialogs_.MessageTexts().contains(ReadBackTold()));
}

// After the memory's configuration was read from another unit (here the unit's serial number
// changed behind the tool, as when a unit is swapped), programming writes none of it.
TEST_F(ReprogrammingOnEcusim, AnotherUnitsConfigurationIsNeverWrittenBack) {
  Start({"--firmware", "4.8", "--log-changes"});
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray other = "9Zz9Zz9Zz9Zz9Zz9Zz9Z";  // 20 characters
  for (int i = 0; i < other.size(); ++i)
    ASSERT_TRUE(link_->WriteElement(datastore::kParamSerial, i, other[i]));
  data_->Image().Set(528, 0, 2345);  // what the other unit held
  server_->TakeChanges();
  EXPECT_EQ(Program(File(QStringLiteral("v49.f34"), firmwarefiles::Firmware(30, 4, 9))),
            Outcome::Programmed);
  EXPECT_TRUE(server_->TakeChanges().filter(QRegularExpression("^write ")).isEmpty());
  EXPECT_NE(Unit(528), 2345);
  EXPECT_EQ(data_->GetEcuSerial(), other);
  EXPECT_TRUE(dialogs_.MessageTexts().contains(ReadBackTold()));
}

// The serial watch stores the serial number of whatever unit answers. After another unit was
// plugged in for a moment, memory still held this unit's configuration but the other's serial:
// the write-back gave this unit the other's serial number. It is read instead.
TEST_F(ReprogrammingOnEcusim, ASerialSeenByTheWatchIsNeverWrittenBack) {
  Start({"--firmware", "4.8", "--log-changes"});
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray own = data_->GetEcuSerial();
  const auto setUnitSerial = [this](const QByteArray& serial) {
    for (int i = 0; i < serial.size(); ++i)
      ASSERT_TRUE(link_->WriteElement(datastore::kParamSerial, i, serial[i]));
  };
  setUnitSerial("9Zz9Zz9Zz9Zz9Zz9Zz9Z");  // another unit on the lead
  data_->SetLiveCode(TStreamDati::kSerialWatchCode);
  data_->TimerIOTimer();
  ASSERT_NE(data_->GetEcuSerial(), own);
  setUnitSerial(own);  // and this one back
  server_->TakeChanges();
  EXPECT_EQ(Program(File(QStringLiteral("v49.f34"), firmwarefiles::Firmware(30, 4, 9))),
            Outcome::Programmed);
  EXPECT_TRUE(server_->TakeChanges().filter(QRegularExpression("^write ")).isEmpty());
  EXPECT_EQ(data_->GetEcuSerial(), own) << "read from the unit";
  EXPECT_TRUE(dialogs_.MessageTexts().contains(ReadBackTold()));
}

// A read-back after programming that fails used to end as a success, saying the unit's
// configuration had been read.
TEST_F(ReprogrammingOnEcusim, AReadBackThatFailsIsNoSuccess) {
  Start({"--firmware", "4.8"}, UnitState::Linked);
  ASSERT_FALSE(HasFatalFailure());
  // The unit falls silent just before its configuration is read.
  clock_.SetAfterSleep([this](std::uint64_t) {
    if (data_->EcuIdentity()[identity::kFirmwareMinorByte] == 9) server_->Freeze();
  });
  for (int i = 0; i < 6; ++i) dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_EQ(Program(File(QStringLiteral("v49.f34"), firmwarefiles::Firmware(30, 4, 9))),
            Outcome::ConfigurationNotTransferred);
  clock_.SetAfterSleep({});
  EXPECT_TRUE(dialogs_.MessageTexts().filter(Text(kTextConfigurationReadFromUnit)).isEmpty());
  EXPECT_TRUE(dialogs_.MessageTexts().filter(Text(kTextReprogrammingDone)).isEmpty());
  EXPECT_FALSE(data_->ConfigurationComplete());
  EXPECT_TRUE(data_->ConfigurationUnit().isEmpty());
}

// The main window's style sheet keeps a window's font from reaching its controls: the dialog's
// texts used to keep their size while the dialog grew on a wider screen. CTest runs it again at
// 1280 x 1024 (reprogram_windows_at_1280).
TEST_F(ReprogrammingOnEcusim, TheDialogsTextsGrowWithTheDialog) {
  Start({});
  ASSERT_FALSE(HasFatalFailure());
  window_ = std::make_unique<TFormMain>(QStringLiteral("Gas ECU Service"), Services(), configBase_);
  const TFormScarica& form = *window_->FormScarica();
  const int dialogPixels = QFontInfo(form.font()).pixelSize();
  if (QGuiApplication::primaryScreen()->geometry().width() > 800) {
    EXPECT_GT(dialogPixels, QFontInfo(QApplication::font()).pixelSize());
  }
  const std::initializer_list<const QWidget*> controls = {
      form.LabelN, form.LabelD, form.ButtonRiprogr, form.ButtonCambia, form.ButtonAnnulla};
  for (const QWidget* control : controls) {
    EXPECT_EQ(QFontInfo(control->font()).pixelSize(), dialogPixels)
        << control->objectName().toStdString();
  }
}

}  // namespace
