// Tabs "Emissioni" and "Correzioni" offscreen against ecusim: what is typed reaches the unit on
// Enter, the emulation levels follow the map's mode and the probe configuration, and they grey
// while a new probe type's defaults are pending; the map cells and temperature corrections
// changed with real keys through the cell dialog, checked in what the unit holds afterwards; the
// live marker over the emission map.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "TestPageHost.h"
#include "bindings/ConfigBaseLibrary.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "l10n/TextIds.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "link/LiveRecord.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/mapgrid/FormCentriCelle.h"
#include "vehicle/mapgrid/FormModMappa.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "vehicle/pages/CorrectionsPage.h"
#include "vehicle/pages/EmissionsPage.h"

namespace {

using namespace datastore;

// Bit of kParamLambdaType that puts the emission map in offset mode; tests set and clear it in the
// image, keeping the other bits.
constexpr std::int32_t kOffsetModeBit = 0x80;  // parameter 4

class MapPagesTest : public EcusimStoreFixture {
 protected:
  MapPagesTest() : EcusimStoreFixture(clock_) {}

  void SetUp() override {
    StartWithConfiguration({});
    if (HasFatalFailure()) return;
    // With the store's I/O timer stopped, nothing polls the unit on its own; the marker test
    // drives each tick by calling TimerIOTimer.
    data_->TimerIO.stop();
    host_ = std::make_unique<TestPageHost>(
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, configBase_);
    window_ = std::make_unique<QWidget>();
    // An Italian locale makes the decimal separator a comma, which "0,2" in the first test and
    // QLocale().decimalPoint() in the block test rely on.
    window_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    emissions_ = new EmissionsPage(*host_);
    corrections_ = new CorrectionsPage(*host_);
    auto* layout = new QHBoxLayout(window_.get());
    layout->addWidget(emissions_);
    layout->addWidget(corrections_);
    window_->show();
    window_->activateWindow();
    // QTest key and mouse events need the window active. An ASSERT here only leaves SetUp, which
    // is why every test starts by checking HasFatalFailure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // ShowStep fills both pages from the store before any test looks at them.
    emissions_->ShowStep();
    corrections_->ShowStep();
  }
  void TearDown() override {
    // The pages are children of the window and were built on *host_, so the window goes first and
    // no page outlives the host.
    window_.reset();
    host_.reset();
    EcusimStoreFixture::TearDown();
  }

  // Selecting all makes the typed keys replace the text, and Return commits it; the first test
  // expects each commit to reach the unit.
  static void Retype(TNumericEdit* edit, const QString& keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Clicks grid cell (row, column), then Shift+arrows to widen the selection.
  static void Select(MapGridView* grid, int row, int column, int down = 0, int right = 0) {
    // Focus first, so that the Shift+arrow keys that follow go to this grid.
    grid->setFocus();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    for (int i = 0; i < down; ++i) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < right; ++i) QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  }
  // Enter on the grid; the cell dialog, once open, gets `typed` in mode `mode`, then OK. Returns
  // whether it opened on "A&ssoluto".
  bool EditWithDialog(MapGridView* grid, const QString& typed,
                      QRadioButton* TFormModMappa::*mode = &TFormModMappa::RadioAssoluto) {
    // The zero-delay timer fires only when an event loop runs; here that is the dialog's loop
    // opened by the Return below. The lambda's reference captures rely on that loop ending before
    // this function returns.
    TFormModMappa& dialog = host_->CellDialog();
    bool presetAbsolute = false;
    QTimer::singleShot(0, &dialog, [&] {
      presetAbsolute = dialog.RadioAssoluto->isChecked();
      QTest::keyClicks(dialog.EditData, typed);
      QRadioButton* item = dialog.*mode;
      // The click lands in a square as tall as the button at its left edge, over the radio's
      // indicator.
      QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->height() / 2, item->height() / 2));
      // Return in the value field accepts the dialog with the chosen mode.
      QTest::keyClick(dialog.EditData, Qt::Key_Return);
    });
    QTest::keyClick(grid, Qt::Key_Return);
    return presetAbsolute;
  }
  std::vector<std::int32_t> UnitRow(int parameter, int row, int columns) {
    // The prefill of -1 makes an element the read did not fill stand out.
    std::vector<std::int32_t> values(static_cast<std::size_t>(columns), -1);
    // Reads the unit itself through the link, not the store's image. The byte length is four per
    // 32-bit element.
    const int code = VectorCode(parameter, columns);
    EXPECT_TRUE(link_->ReadElement(code, values.data(), row, columns * 4)) << parameter;
    return values;
  }
  bool Greyed(const TNumericEdit* edit) const {
    // A greyed edit has a Base colour different from the page's own.
    return edit->palette().color(QPalette::Base) != corrections_->palette().color(QPalette::Base);
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  const ConfigBaseLibrary configBase_;
  std::unique_ptr<TestPageHost> host_;
  std::unique_ptr<QWidget> window_;
  EmissionsPage* emissions_ = nullptr;
  CorrectionsPage* corrections_ = nullptr;
};

TEST_F(MapPagesTest, EmulationValuesTypedWithEnterReachTheUnit) {
  ASSERT_FALSE(HasFatalFailure());
  // The probe configuration enables the rear levels, stabilised and cut-off, as the next test
  // shows.
  data_->SetProbeConfigFlag(true);
  emissions_->ShowStep();
  const struct {
    TNumericEdit* edit;
    const char* typed;
    int parameter;
    int index;
    std::int32_t raw;
  } cases[] = {
      {emissions_->EditLivEmulAlto, "4", kParamEmulationHigh, -1, 204},  // volts: raw x 5 / 255
      {emissions_->EditLivEmulBasso, "0,2", kParamEmulationLow, -1, 10},
      {emissions_->EditLivEmulStabilizzato, "3", kParamRearLevels, kRearEmulationStabilised, 153},
      {emissions_->EditLivEmulCutoff, "1", kParamRearLevels, kRearEmulationCutoff, 51},
      {emissions_->EditRitardoGiriEmulazione, "40", kParamEmulationDelay, -1, 40},
  };
  for (const auto& c : cases) {
    Retype(c.edit, c.typed);
    EXPECT_EQ(Unit(c.parameter, c.index), c.raw) << c.edit->objectName().toStdString();
  }
  // One result of 1 for each of the five commits.
  EXPECT_EQ(host_->genericResults, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(MapPagesTest, EmulationLevelsFollowTheMapModeAndTheProbeConfiguration) {
  ASSERT_FALSE(HasFatalFailure());
  const std::int32_t lambdaType = data_->Image().Get(kParamLambdaType);
  const struct {
    bool offsetMode;
    bool probeConfig;
  } cases[] = {{false, false}, {true, true}, {false, true}, {true, false}};
  for (const auto& c : cases) {
    data_->Image().Set(kParamLambdaType, 0,
                       c.offsetMode ? lambdaType | kOffsetModeBit : lambdaType & ~kOffsetModeBit);
    data_->SetProbeConfigFlag(c.probeConfig);
    emissions_->ShowStep();
    EXPECT_EQ(emissions_->EditLivEmulAlto->isEnabled(), !c.offsetMode) << c.offsetMode;
    EXPECT_EQ(emissions_->EditLivEmulBasso->isEnabled(), !c.offsetMode) << c.offsetMode;
    EXPECT_EQ(emissions_->EditLivEmulStabilizzato->isEnabled(), c.probeConfig) << c.probeConfig;
    EXPECT_EQ(emissions_->EditLivEmulCutoff->isEnabled(), c.probeConfig) << c.probeConfig;
    EXPECT_TRUE(emissions_->EditRitardoGiriEmulazione->isEnabled());
  }
}

TEST_F(MapPagesTest, PendingEmulationGreysTheFrontLevelsUntilTheDefaultsAreShown) {
  ASSERT_FALSE(HasFatalFailure());
  data_->SetValue(kParamEmulationHigh, 4.0);
  data_->SetValue(kParamEmulationLow, 2.0);
  emissions_->ShowStep();
  // True marks a new probe type's defaults as pending; only the front levels, high and low, grey.
  emissions_->EmulationRefresh(true);
  EXPECT_TRUE(Greyed(emissions_->EditLivEmulAlto));
  EXPECT_TRUE(Greyed(emissions_->EditLivEmulBasso));
  EXPECT_FALSE(Greyed(emissions_->EditLivEmulCutoff));

  // Writing the store stands for the tick's defaults before the refresh with false shows them.
  data_->SetValue(kParamEmulationHigh, 3.0);  // what the tick's defaults would write
  data_->SetValue(kParamEmulationLow, 1.0);
  emissions_->EmulationRefresh(false);
  EXPECT_FALSE(Greyed(emissions_->EditLivEmulAlto));
  EXPECT_FALSE(Greyed(emissions_->EditLivEmulBasso));
  EXPECT_EQ(emissions_->EditLivEmulAlto->text(), QStringLiteral("3"));
  EXPECT_EQ(emissions_->EditLivEmulBasso->text(), QStringLiteral("1"));
}

TEST_F(MapPagesTest, EmissionBlockSetAbsoluteReachesTheUnitCellByCell) {
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->GetEmisOffsetMode(), 0);
  // Distinct cells, so that a value landing in the wrong cell shows.
  for (int r = 0; r < 3; ++r) {
    // Values run from 0.2 to 2.6 V, all inside 0 ... 5 and each distinct.
    for (int c = 0; c < 12; ++c) data_->SetEmisCell(r, c, 0.2 + 0.1 * r + 0.2 * c);
  }
  emissions_->ShowStep();
  std::vector<std::vector<std::int32_t>> before;
  // The unit's rows are captured before the edit so untouched cells can be compared exactly.
  for (int r = 0; r < 3; ++r) before.push_back(UnitRow(kParamEmisCells, r, 12));

  // Grid rows 2 ... 3 are the unit's rows 0 ... 1; grid columns 3 ... 5 its columns 2 ... 4.
  Select(emissions_->DrawGridEmissioni, 2, 3, 1, 2);
  // 2,5 under the Italian locale, typed with the locale's separator.
  const QString typed = QStringLiteral("2") + QLocale().decimalPoint() + QStringLiteral("5");
  // The dialog must open with "A&ssoluto" already chosen.
  EXPECT_TRUE(EditWithDialog(emissions_->DrawGridEmissioni, typed));

  for (int r = 0; r < 3; ++r) {
    const std::vector<std::int32_t> unit = UnitRow(kParamEmisCells, r, 12);
    for (int c = 0; c < 12; ++c) {
      const std::int32_t raw = unit[static_cast<std::size_t>(c)];
      if (r <= 1 && c >= 2 && c <= 4) {
        // One raw step is about 0.0196 V, so 0.02 covers the truncation.
        EXPECT_NEAR(raw * 5.0 / 255, 2.5, 0.02) << r << "," << c;
      } else {
        EXPECT_EQ(raw, before[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
            << r << "," << c;
      }
    }
  }
  const QModelIndex shown = emissions_->DrawGridEmissioni->model()->index(2, 3);
  // Grid cell (2, 3) is store cell (0, 2), shown with two decimals in the locale.
  EXPECT_EQ(shown.data().toString(), QLocale().toString(data_->GetEmisCell(0, 2), 'f', 2));
}

TEST_F(MapPagesTest, CorrectionSetAbsoluteTenStores110AndShowsTen) {
  ASSERT_FALSE(HasFatalFailure());
  MapGridView* grid = corrections_->DrawGridTempRid;
  // Column c of the correction grid is element 8 - c.
  constexpr int kColumn = 3;  // element 5
  Select(grid, 1, kColumn);
  EXPECT_TRUE(EditWithDialog(grid, QStringLiteral("10")));
  // 10 % is stored as 100 + 10.
  EXPECT_EQ(Unit(kParamReducerCorrection, 8 - kColumn), 110);
  EXPECT_EQ(grid->model()->index(1, kColumn).data().toString(), QStringLiteral("10"));
}

TEST_F(MapPagesTest, BreakpointMovedOntoItsNeighbourIsNotWrittenTheNextOneIs) {
  ASSERT_FALSE(HasFatalFailure());
  // Column c is element 8 - c; the gap after column 4 is wider than the one before it.
  const int wanted[] = {-10, 0, 10, 20, 30, 45, 55, 65};
  for (int c = 0; c < 8; ++c) data_->SetTempRidAxis(8 - c, wanted[c]);
  corrections_->ShowStep();
  const auto breakpoint = [this](int column) { return data_->GetTempRidAxis(8 - column); };
  const int third = breakpoint(3);
  const int fourth = breakpoint(4);
  const int step = fourth - third;
  ASSERT_GT(step, 0);
  // Moving column 4 by a step must still leave it below column 5; otherwise it too would be
  // skipped and the test would prove nothing.
  ASSERT_LT(fourth + step, breakpoint(5));
  // Column 3 is element 5 and column 4 element 4.
  const std::int32_t thirdRaw = Unit(kParamReducerAxis, 5);
  const std::int32_t fourthRaw = Unit(kParamReducerAxis, 4);

  // "&Lineare" +step on columns 3 ... 4: column 3 would equal column 4 and is skipped; column 4
  // moves into the wider gap.
  Select(corrections_->DrawGridTempRid, 0, 3, 0, 1);
  EditWithDialog(corrections_->DrawGridTempRid, QString::number(step),
                 &TFormModMappa::RadioLineare);
  // Column 3 is written first and checked against column 4 as it still stands; third + step equals
  // fourth, which does not rise strictly, so nothing is sent.
  EXPECT_EQ(Unit(kParamReducerAxis, 5), thirdRaw);
  EXPECT_EQ(breakpoint(3), third);
  EXPECT_NE(Unit(kParamReducerAxis, 4), fourthRaw);
  // What was sent matches the store's image.
  EXPECT_EQ(Unit(kParamReducerAxis, 4), data_->Image().Get(kParamReducerAxis, 4));
  // The stored breakpoint can be one degree off after its conversion.
  EXPECT_NEAR(breakpoint(4), fourth + step, 1);
}

TEST_F(MapPagesTest, EmissionMarkerMovesRightAsTheEngineRevs) {
  ASSERT_FALSE(HasFatalFailure());
  // Speeds a hundred apart, so that the run-up to idle after the engine's start (ecusim starts
  // it with the unit) crosses several columns.
  for (int c = 0; c < 12; ++c) data_->SetEmisRpm(c, 200 + 100 * c);
  emissions_->ShowStep();
  MapGridView* grid = emissions_->DrawGridEmissioni;
  data_->SetLiveCode(1);
  const liverecord::LiveFacts facts{data_->GetTimeUnit(), data_->TempRidCurve(),
                                    data_->TempMotCurve()};
  struct Sample {
    int rpm;
    int x;
  };
  std::vector<Sample> samples;
  for (int tick = 0; tick < 60; ++tick) {
    // One I/O tick by hand, since the timer was stopped in SetUp.
    data_->TimerIOTimer();
    // The page reads the live values from host_->live; a record that does not decode leaves it
    // empty, and that tick is not sampled.
    host_->live = liverecord::DecodeLiveRecord(data_->GetLiveRecord(), facts);
    emissions_->LiveTick();
    if (host_->live && grid->Marker()) samples.push_back({host_->live->rpm, grid->Marker()->x});
    QTest::qWait(50);
  }
  ASSERT_GE(samples.size(), 2u);
  // Without a rise of more than 60 rpm the marker check below would prove nothing.
  ASSERT_GT(samples.back().rpm, samples.front().rpm + 60) << "the engine did not rev";
  EXPECT_GT(samples.back().x, samples.front().x);
  // Beyond the speed's jitter, a faster engine never puts the marker further left.
  constexpr int kJitterRpm = 20;
  // Every pair of samples is compared, not only neighbours, so any step back to the left shows.
  for (const Sample& slower : samples) {
    for (const Sample& faster : samples) {
      if (faster.rpm > slower.rpm + kJitterRpm) {
        EXPECT_GE(faster.x, slower.x) << slower.rpm << " -> " << faster.rpm;
      }
    }
  }
}

TEST_F(MapPagesTest, AxisCellsOpenTheReferencesAndTheCornerDoesNot) {
  ASSERT_FALSE(HasFatalFailure());
  MapGridView* grid = emissions_->DrawGridEmissioni;
  // Double clicks grid cell (row, column); the references, once open, get a new last speed.
  const auto opensReferences = [grid](int row, int column) {
    bool opened = false;
    QTimer::singleShot(0, grid, [&opened] {
      // If no reference dialog is modal when the timer fires, the double click did not open one
      // and `opened` stays false.
      auto* dialog = qobject_cast<TFormCentriCelle*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      opened = true;
      dialog->EditRifGiri.back()->setText(QStringLiteral("7900"));
      QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton);
    });
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Runs the queued timer even when no dialog's own loop started.
    QCoreApplication::processEvents();
    return opened;
  };
  // The corner cell opens nothing.
  EXPECT_FALSE(opensReferences(0, 0));
  EXPECT_TRUE(opensReferences(0, 3));
  // The first row is the speed axis; the new last speed is element 11.
  EXPECT_EQ(Unit(kParamEmisRpm, 11), 7900);
  // Axis row columns are shifted by one past the corner, so speed 11 shows in column 12.
  EXPECT_EQ(grid->model()->index(0, 12).data().toString(), QStringLiteral("7900"));
  // Column 0 below the corner is the row axis; it opens the references too.
  EXPECT_TRUE(opensReferences(2, 0));
}

}  // namespace
