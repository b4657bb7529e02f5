// The calibration window offscreen against ecusim with the real communication library: a
// calibration the unit completes leaves the unit's new configuration in the store, one the unit
// stops with an error flag says why and changes nothing, and a link lost mid-run ends the run
// with the window still usable.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "l10n/TextIds.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "service/Calibratar.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"

namespace {

using State = service::CalibrationRun::State;

// A warm engine at idle, short calibration steps, a unit that restarts at once.
const QStringList kQuickUnit = {"--warm", "--driver",     "idle", "--calibration-step-ms",
                                "100",    "--restart-ms", "0",    "--restart-silence",
                                "0"};
constexpr int kKMapRows = 12;
constexpr int kKMapColumns = 12;

class CalibrationWindowTest : public EcusimStoreFixture {
 protected:
  CalibrationWindowTest() : EcusimStoreFixture(clock_) {
    // The program's waits cost no real time, but the unit and the link still get some.
    clock_.SetAfterSleep([](std::uint64_t) { QTest::qWait(20); });
  }

  void Open(const QStringList& arguments) {
    StartWithConfiguration(kQuickUnit + arguments);
    if (HasFatalFailure()) return;
    window_ = std::make_unique<TFormCalibraTar>(
        nullptr, QStringLiteral("Taratura automatica - Config: TEST"),
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_});
    window_->Refresh().Pause();  // the test ticks
  }
  void TearDown() override {
    window_.reset();
    EcusimStoreFixture::TearDown();
  }

  // A running calibration (one tick in) on a link that gives up quickly on a silent unit.
  void StartRunOnALinkThatGivesUpQuickly() {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    link_->SetLinkParamA(2);      // attempts
    link_->SetLinkParamB(100);    // reply time-out, ms
    link_->SetLinkParamC(0, 50);  // settle time and probe time-out, ms
    QTest::keyClick(window_.get(), Qt::Key_Return);
    window_->Refresh().Tick();
    ASSERT_EQ(window_->Run().CurrentState(), State::Running);
  }
  // Ticks as the window's timer does until the run leaves Running, for at most `seconds`.
  void TickWhileRunning(int seconds) {
    for (int i = 0; i < seconds * 5 && window_->Run().CurrentState() == State::Running; ++i) {
      QTest::qWait(200);
      window_->Refresh().Tick();
    }
  }
  std::vector<int> StoreKMap() const {
    std::vector<int> cells;
    for (int r = 0; r < kKMapRows; ++r)
      for (int c = 0; c < kKMapColumns; ++c) cells.push_back(data_->GetKMapCell(r, c));
    return cells;
  }
  std::vector<int> UnitKMap() {
    std::vector<int> cells;
    for (int r = 0; r < kKMapRows; ++r) {
      std::vector<std::int32_t> row(kKMapColumns);
      EXPECT_TRUE(link_->ReadElement(datastore::VectorCode(datastore::kParamKMap, kKMapColumns),
                                     row.data(), r, kKMapColumns * 4));
      cells.insert(cells.end(), row.begin(), row.end());
    }
    return cells;
  }
  QString Text(int id) const { return data_->Translator.GetStringCP(id, nullptr); }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  std::unique_ptr<TFormCalibraTar> window_;
};

TEST_F(CalibrationWindowTest, ACompletedCalibrationLeavesTheUnitsNewConfigurationInTheStore) {
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<int> before = StoreKMap();
  EXPECT_TRUE(window_->LabelMessaggio->isVisibleTo(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_Return);
  ASSERT_EQ(window_->Run().CurrentState(), State::Running);
  EXPECT_FALSE(window_->LabelMessaggio->isVisibleTo(window_.get()));
  EXPECT_TRUE(window_->ProgressBarCalibra->isVisibleTo(window_.get()));

  TickWhileRunning(30);
  ASSERT_EQ(window_->Run().CurrentState(), State::Ended)
      << window_->LabelOperazione->text().toStdString();
  EXPECT_EQ(window_->LabelOperazione->text(), Text(kTextCalibrationDone));
  EXPECT_FALSE(window_->ProgressBarCalibra->isVisibleTo(window_.get()));
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty())
      << dialogs_.MessageTexts().join('\n').toStdString();
  const std::vector<int> after = StoreKMap();
  EXPECT_NE(after, before) << "the unit calibrated its k-map";
  EXPECT_EQ(after, UnitKMap()) << "the store holds what the unit holds";
  EXPECT_TRUE(data_->ConfigModified) << "read from the unit, not yet saved to a file";
  const int meanK = service::DefaultKValue([&](int r, int c) { return data_->GetKMapCell(r, c); });
  EXPECT_TRUE(window_->LabelNota->isVisibleTo(window_.get()));
  EXPECT_TRUE(window_->LabelNota->text().endsWith(QStringLiteral("\n(Default = %1)").arg(meanK)));

  QTest::keyClick(window_.get(), Qt::Key_Return);  // after the end Enter does nothing
  EXPECT_EQ(window_->Run().CurrentState(), State::Ended);
}

// The end used to say "completed" and work out the mean k of the old map although the unit
// never came back to be read: memory kept the map from before, taken as the unit's.
TEST_F(CalibrationWindowTest, AnEndWhoseConfigurationCannotBeReadShowsTheFailure) {
  Open({"--restart-ms", "600000"});  // after its restart the unit never reports ready
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(data_->ConfigurationUnit().isEmpty());
  QTest::keyClick(window_.get(), Qt::Key_Return);
  TickWhileRunning(30);
  ASSERT_EQ(window_->Run().CurrentState(), State::Ended);
  EXPECT_EQ(window_->LabelOperazione->text(),
            Text(kTextCalibrationCannotProceed) + " " + Text(kTextCalibrationLinkError));
  EXPECT_EQ(window_->LabelNota->text(), Text(kTextCalibrationNotReadBack));
  EXPECT_TRUE(data_->ConfigurationUnit().isEmpty()) << "memory is not the unit's configuration";
}

TEST_F(CalibrationWindowTest, AnErrorFlagShowsItsTextAndLeavesThePreviousConfiguration) {
  Open({"--calibration-fail", "0x10"});
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<int> before = StoreKMap();
  QTest::keyClick(window_.get(), Qt::Key_Enter);
  TickWhileRunning(10);
  EXPECT_EQ(window_->Run().CurrentState(), State::Idle);
  EXPECT_EQ(window_->LabelOperazione->text(),
            Text(kTextCalibrationCannotProceed) + " " + Text(kTextCalibrationNotConfigured));
  EXPECT_TRUE(window_->LabelMessaggio->isVisibleTo(window_.get())) << "Enter may try again";
  EXPECT_FALSE(window_->ProgressBarCalibra->isVisibleTo(window_.get()));
  EXPECT_EQ(StoreKMap(), before);
  EXPECT_EQ(UnitKMap(), before);

  QTest::keyClick(window_.get(), Qt::Key_Return);
  EXPECT_EQ(window_->Run().CurrentState(), State::Running) << "a new attempt starts";
}

TEST_F(CalibrationWindowTest, ALinkLostMidRunEndsTheRunAndTheWindowStillCloses) {
  StartRunOnALinkThatGivesUpQuickly();
  ASSERT_FALSE(HasFatalFailure());
  server_->Freeze();
  TickWhileRunning(20);
  EXPECT_EQ(window_->Run().CurrentState(), State::Ended);
  EXPECT_EQ(window_->LabelOperazione->text(),
            Text(kTextCalibrationCannotProceed) + " " + Text(kTextCalibrationLinkError));
  EXPECT_FALSE(window_->ProgressBarCalibra->isVisibleTo(window_.get()));
  EXPECT_EQ(link_->IsConnected(), 0) << "the link is closed";

  window_->Refresh().Resume();
  window_->ButtonEsci->click();
  EXPECT_EQ(window_->result(), QDialog::Rejected);
  EXPECT_EQ(data_->LiveCode(), TStreamDati::kSerialWatchCode);
  EXPECT_TRUE(data_->TimerIO.isActive());
}

// A unit that misses the abort goes on calibrating and stores a new map; memory used to stay
// marked as its configuration, which a reprogramming then wrote back over the calibration.
TEST_F(CalibrationWindowTest, AnAbortTheUnitMissedLeavesMemoryNotTheUnits) {
  StartRunOnALinkThatGivesUpQuickly();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(data_->ConfigurationUnit().isEmpty());
  server_->Freeze();  // the abort goes unheard ...
  clock_.SetAfterSleep([this](std::uint64_t) {
    server_->Release();  // ... and the unit is back for the reconnection
    QTest::qWait(20);
  });
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  clock_.SetAfterSleep({});
  EXPECT_EQ(link_->IsConnected(), 1);
  EXPECT_TRUE(data_->ConfigurationUnit().isEmpty()) << "memory is not the unit's configuration";
}

// Closing during a run aborts it and waits for the unit's restart. The window's timer used to go
// on ticking through those waits: status requests after the abort, reads interleaved with the
// restart, and the link's closing for the restart taken for a failure.
TEST_F(CalibrationWindowTest, ClosingDuringARunLetsNoTickIntoTheRestart) {
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  QTest::keyClick(window_.get(), Qt::Key_Return);
  window_->Refresh().Tick();
  ASSERT_EQ(window_->Run().CurrentState(), State::Running);
  window_->Refresh().Resume();  // the window's own timer from here on
  QTest::qWait(500);

  int ticking = 0;
  int connectAllowed = 0;
  clock_.SetAfterSleep([&](std::uint64_t) {
    QTest::qWait(300);  // long enough for the 200 ms timer
    if (window_->Refresh().Ticking()) ++ticking;
    if (!data_->LinkIsHeld()) ++connectAllowed;
  });
  const QString operation = window_->LabelOperazione->text();
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  clock_.SetAfterSleep({});
  EXPECT_EQ(ticking, 0);
  EXPECT_EQ(connectAllowed, 0);
  EXPECT_EQ(window_->LabelOperazione->text(), operation) << "no failure is reported";
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty()) << dialogs_.MessageTexts().join('|').toStdString();
  EXPECT_EQ(link_->IsConnected(), 1) << "the unit is connected again after its restart";
  EXPECT_EQ(data_->LiveCode(), TStreamDati::kSerialWatchCode);
  EXPECT_TRUE(data_->TimerIO.isActive());
}

}  // namespace
