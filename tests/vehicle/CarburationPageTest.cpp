// Tab "Modifica carb." offscreen against ecusim: a zone typed with Enter shifts exactly its block
// of the k-map in the unit, the arrows move all zones, the track bars' buttons write their steps,
// and the red zone and the ball follow the live operating point.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "TestPageHost.h"
#include "bindings/ConfigBaseLibrary.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "contracts/UnitOptions.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "link/SettingTables.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/TrackBar.h"
#include "vehicle/pages/AutoTarPage.h"
#include "vehicle/pages/ZoneScaleBox.h"
#include "windowkit/ShapeWidget.h"

namespace {

using namespace datastore;

// Shows AutoTarPage in a real window against the simulated unit. Values are read back over link_,
// so the tests check what reached the unit, not what the store holds.
class CarburationPageTest : public EcusimStoreFixture {
 protected:
  CarburationPageTest() : EcusimStoreFixture(clock_) {}

  // Starts the simulator with the given arguments, then builds the page in an Italian-locale
  // window. It waits until the window is active so key clicks reach the fields, then calls
  // ShowStep to load the values.
  void Open(const QStringList& arguments = {}) {
    StartWithConfiguration(arguments);
    // A fatal assertion inside StartWithConfiguration only leaves that helper, so it is checked
    // here before building the page; callers check again.
    if (HasFatalFailure()) return;
    data_->TimerIO.stop();  // the window stops the store's refresh while it is open
    host_ = std::make_unique<TestPageHost>(
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, base_);
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    // The layout makes window_ the page's parent, so resetting window_ deletes the page and page_
    // does not own it.
    page_ = new AutoTarPage(*host_);
    (new QHBoxLayout(window_.get()))->addWidget(page_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    page_->ShowStep();
  }
  // The window, and with it the page, goes before host_, which the page was built with; then the
  // fixture's own teardown runs.
  void TearDown() override {
    window_.reset();
    host_.reset();
    EcusimStoreFixture::TearDown();
  }

  // Returns -1, together with a failed expectation, if the read fails.
  std::int32_t Unit(int scalar) {
    std::int32_t value = -1;
    EXPECT_TRUE(link_->Read(scalar, &value, sizeof value)) << scalar;
    return value;
  }
  std::vector<std::int32_t> UnitVector(int parameter, int count) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(count), -1);
    // count 32-bit values make count * 4 bytes.
    EXPECT_TRUE(link_->Read(VectorCode(parameter, count), values.data(), count * 4)) << parameter;
    return values;
  }
  std::vector<std::int32_t> UnitRow(int parameter, int row, int columns) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(columns), -1);
    // Reads one row of a table of columns values by its row index.
    EXPECT_TRUE(link_->ReadElement(VectorCode(parameter, columns), values.data(), row, columns * 4))
        << parameter << " row " << row;
    return values;
  }
  // The whole k-map the unit holds, its extra last row included.
  std::vector<std::vector<std::int32_t>> UnitKMap() {
    std::vector<std::vector<std::int32_t>> map;
    // The <= includes row GetKMapLastRow itself.
    for (int r = 0; r <= data_->GetKMapLastRow(); ++r)
      map.push_back(UnitRow(kParamKMap, r, data_->GetKMapColCount()));
    return map;
  }
  std::int32_t UnitZone(int row, int column) {
    // Zone rows are read 4 values wide. The tests use rows 0 to 3 and columns 0 and 1, with field
    // index 2 × row + column.
    return UnitRow(kParamZoneCorrection, row, 4)[static_cast<std::size_t>(column)];
  }
  // The whole text is selected first so the typed keys replace the old value, then Return confirms
  // it.
  void Type(TNumericEdit* edit, const QString& keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // A zone is marked by a red base colour in its edit's palette.
  bool Red(int tag) const {
    return page_->ZoneEdits[static_cast<std::size_t>(tag)]->palette().color(QPalette::Base) ==
           QColor(Qt::red);
  }
  std::vector<int> RedZones() const {
    std::vector<int> red;
    for (int tag = 0; tag < AutoTarPage::kZoneEdits; ++tag) {
      if (Red(tag)) red.push_back(tag);
    }
    return red;
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  const ConfigBaseLibrary base_;
  std::unique_ptr<TestPageHost> host_;
  std::unique_ptr<QWidget> window_;
  AutoTarPage* page_ = nullptr;
};

TEST_F(CarburationPageTest, ZoneTypedWithEnterShiftsExactlyItsBlockOfTheUnitsMap) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  const int rows = data_->GetKMapLastRow();
  const int columns = data_->GetKMapColCount();
  ASSERT_GE(rows, 9);
  ASSERT_GE(columns, 4);
  // Distinct cells; two cells of zone (1, 1) too near 255 to take +15.
  for (int r = 0; r <= rows; ++r) {
    // Row 3, column 1 holds 20 + 15 + 3 = 38, which becomes 53 after the +15 shift.
    for (int c = 0; c < columns; ++c) data_->SetKMapCell(r, c, 20 + 5 * r + 3 * c);
  }
  // 241 + 15 = 256 and 255 + 15 = 270 both exceed 255, so these two cells inside zone (1, 1) must
  // stay as they are.
  data_->SetKMapCell(4, 2, 241);
  data_->SetKMapCell(5, 3, 255);
  // Zone (1, 1) is field 2 × 1 + 1 = 3, which shows this 5 after ShowStep.
  data_->SetZoneCorr(1, 1, 5);
  page_->ShowStep();
  TNumericEdit* offIdleLowLoad = page_->ZoneEdits[3];
  ASSERT_EQ(offIdleLowLoad->text(), "5");
  const std::vector<std::vector<std::int32_t>> before = UnitKMap();

  // Going from 5 to 20 is a change of +15, added to each cell of the zone's block.
  Type(offIdleLowLoad, QStringLiteral("20"));

  EXPECT_EQ(UnitZone(1, 1), 20);
  EXPECT_EQ(offIdleLowLoad->text(), "20");
  const std::vector<std::vector<std::int32_t>> after = UnitKMap();
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const std::int32_t old = before[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // Zone row 1 covers map rows 3 to 5, and zone column 1 covers map columns 1 onward. A cell
      // moves only if the result stays within 255.
      const bool inZone = r >= 3 && r <= 5 && c >= 1;
      const std::int32_t expected = inZone && old + 15 <= 255 ? old + 15 : old;
      EXPECT_EQ(after[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], expected)
          << r << "," << c;
    }
  }
  // Every other zone of the 4 × 2 table must remain 0.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) {
      if (r != 1 || c != 1) {
        EXPECT_EQ(UnitZone(r, c), 0) << r << "," << c;
      }
    }
  }
  // The write ran as at least one long operation, and each one started was also ended.
  EXPECT_EQ(host_->longOperationDepth, 0);
  EXPECT_GT(host_->longOperations, 0);
}

// The arrows may take a zone past what may be typed (49 + 5 = 54). Its field used to show 50, and
// Enter on it unchanged shifted the zone's map block back by 4.
TEST_F(CarburationPageTest, AZoneTheArrowsTookTo54ShowsItAndEnterUnchangedShiftsNothing) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  data_->SetZoneCorr(0, 0, 49);
  page_->ShowStep();
  // From 49 the up arrow takes zone (0, 0) to 54.
  Click(page_->UpDownMapUp);
  ASSERT_EQ(UnitZone(0, 0), 54);
  data_->SetZoneCorr(0, 1, -54);  // as the down arrow leaves a zone at -49
  page_->ShowStep();
  const std::vector<std::vector<std::int32_t>> before = UnitKMap();
  // Return on an unchanged field must write back exactly the value held, even though 54 and -54
  // lie outside the typed range.
  for (const auto& [tag, held] : {std::pair{0, 54}, std::pair{1, -54}}) {
    TNumericEdit* field = page_->ZoneEdits[static_cast<std::size_t>(tag)];
    EXPECT_EQ(field->text(), QString::number(held)) << tag;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(UnitZone(0, tag), held) << tag;
    EXPECT_EQ(field->text(), QString::number(held)) << tag;
  }
  EXPECT_EQ(UnitKMap(), before) << "no cell moved";
  // Typed values keep to -50 ... 50 once the zone is back within them.
  Type(page_->ZoneEdits[0], QStringLiteral("30"));
  EXPECT_EQ(UnitZone(0, 0), 30);
  // 60 is above the typed limit and is written as 50.
  Type(page_->ZoneEdits[0], QStringLiteral("60"));
  EXPECT_EQ(UnitZone(0, 0), 50);
}

TEST_F(CarburationPageTest, ArrowsAndTrackButtonsWriteTheirStepsWithinTheirRanges) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  data_->SetZoneCorr(0, 0, 49);
  data_->SetZoneCorr(3, 1, 50);
  // 3.4 ms in slot 1 shows as track position 17. The plus button below takes it to 18, which is
  // written as 3.6 ms.
  data_->SetVectorValue(kParamExtraInjectionTimes, 1, 3.4);
  data_->SetValue(kParamAccelerationEnrichment, 45);
  // While extra injections are ignored, the box is unchecked and the track panel disabled.
  data_->SetOption(datastore::kOptionExtraInjectionsIgnored, true);
  page_->ShowStep();
  EXPECT_FALSE(page_->CheckExtraInj->isChecked());
  EXPECT_FALSE(page_->PanelTrackInj->isEnabled());
  EXPECT_EQ(page_->TrackBarExtraInj->Position(), 17);

  Click(page_->UpDownMapUp);
  EXPECT_EQ(UnitZone(0, 0), 54);
  // The zone at 50 stays where it is, while 49 takes the whole step to 54 and 0 goes to 5.
  EXPECT_EQ(UnitZone(3, 1), 50);
  EXPECT_EQ(UnitZone(2, 0), 5);

  const std::optional<OptionBit> bit = OptionBitOf(datastore::kOptionExtraInjectionsIgnored);
  ASSERT_TRUE(bit.has_value());
  // Before the click the option's bit is set in the unit's option words. Clicking the box must
  // clear it and enable the panel.
  ASSERT_NE(UnitVector(kParamOptionWords, 2)[static_cast<std::size_t>(bit->word)] & (1 << bit->bit),
            0);
  Click(page_->CheckExtraInj);
  EXPECT_EQ(UnitVector(kParamOptionWords, 2)[static_cast<std::size_t>(bit->word)] & (1 << bit->bit),
            0);
  ASSERT_TRUE(page_->PanelTrackInj->isEnabled());
  // Gets the unit's raw form of 3.6 ms by writing it to slot 2 and reading it back, so slot 1 can
  // be compared raw below.
  const std::int32_t raw36 = [this] {
    data_->SetVectorValue(kParamExtraInjectionTimes, 2, 3.6);  // the raw form of 3.6 ms
    return UnitVector(kParamExtraInjectionTimes, 3)[2];
  }();
  Click(page_->ButtonPlusExtraInj);
  EXPECT_EQ(page_->TrackBarExtraInj->Position(), 18);
  // The bar cannot go past 18, yet the second press must still write 3.6 ms over the 1.0 put into
  // the unit.
  data_->SetVectorValue(kParamExtraInjectionTimes, 1, 1.0);  // the unit holds something else
  Click(page_->ButtonPlusExtraInj);
  EXPECT_EQ(page_->TrackBarExtraInj->Position(), 18);
  EXPECT_EQ(UnitVector(kParamExtraInjectionTimes, 3)[1], raw36)
      << "3.6 ms written again at the end";

  // From 45, plus goes to 50 and stays there; minus then steps by 5. The unit and the bar must
  // agree after each press.
  const std::pair<QToolButton*, int> presses[] = {
      {page_->ButtonPlus, 50},  {page_->ButtonPlus, 50}, {page_->ButtonMinus, 45},
      {page_->ButtonMinus, 40}, {page_->ButtonPlus, 45},
  };
  for (const auto& [button, held] : presses) {
    Click(button);
    EXPECT_EQ(Unit(kParamAccelerationEnrichment), held);
    EXPECT_EQ(page_->TrackBarArricchimento->Position(), held);
  }
  // From -45, both minus presses leave -50, the lower end.
  data_->SetValue(kParamAccelerationEnrichment, -45);
  page_->ShowStep();
  for (int press = 0; press < 2; ++press) {
    Click(page_->ButtonMinus);
    EXPECT_EQ(static_cast<int>(data_->GetValue(kParamAccelerationEnrichment)), -50);
  }

  // Typing 30 and Return must write 30 to the unit.
  Type(page_->EditSmagrimento, QStringLiteral("30"));
  EXPECT_EQ(Unit(kParamExtraInjectionLeaning), 30);
}

TEST_F(CarburationPageTest, RedZoneAndBallFollowTheLiveOperatingPoint) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(data_->GetKMapLastRow(), 12);
  ASSERT_GE(data_->GetKMapColCount(), 6);
  const ZoneScaleBox* scale = page_->PaintBoxPallino;
  // Fields 1 and 3 are one zone row apart, and a zone row spans three map rows, so step is one map
  // row's height on the scale.
  const int step = (page_->ZoneEdits[3]->y() - page_->ZoneEdits[1]->y()) / 3;
  ASSERT_GT(step, 0);
  // The scale covers 12 map rows of step pixels, plus 3.
  EXPECT_EQ(scale->height(), 12 * step + 3);
  // The ball's y is the target point minus this half height, which centres the ball on it.
  const int ballHalf = page_->ShapePalla->height() / 2 - 1;
  liverecord::LiveValues live;
  const auto tick = [&](int rpm, double ms, bool onGas, int auxiliary) {
    live.rpm = rpm;
    live.petrolMs = ms;
    live.status = onGas ? liverecord::kOnGasBit : 0;
    live.auxiliary = auxiliary;
    host_->live = live;
    page_->LiveTick();
  };
  // On the axis values of map row 4 (zone row 1) and column 0 (idle): the middle of row 4.
  tick(data_->GetKMapColAxis(0), data_->GetKMapRowAxis(4), true, 0);
  // Zone row 1, column 0 is field 2. The ball's centre is 4 × step + step / 2 below the top of the
  // scale, the middle of map row 4.
  EXPECT_EQ(RedZones(), std::vector<int>{2});
  EXPECT_EQ(page_->ShapePalla->y(), scale->y() + 4 * step + step / 2 - ballHalf);
  // Blue while on gas; the next tick, on petrol, turns it red.
  EXPECT_EQ(page_->ShapePalla->Colour(), QColor(Qt::blue));
  // With auxiliary 0 the enrichment selection is -1 to 0. With auxiliary 1 it spans -50 to 50, as
  // the next tick shows.
  EXPECT_EQ(page_->TrackBarArricchimento->SelStart(), -1);
  EXPECT_EQ(page_->TrackBarArricchimento->SelEnd(), 0);

  // Row 10 (zone row 3), column 5 (off-idle), on petrol, accelerating.
  tick(data_->GetKMapColAxis(5), data_->GetKMapRowAxis(10), false, 1);
  EXPECT_EQ(RedZones(), std::vector<int>{7});
  EXPECT_EQ(page_->ShapePalla->y(), scale->y() + 10 * step + step / 2 - ballHalf);
  EXPECT_EQ(page_->ShapePalla->Colour(), QColor(Qt::red));
  EXPECT_EQ(page_->TrackBarArricchimento->SelStart(), -50);
  EXPECT_EQ(page_->TrackBarArricchimento->SelEnd(), 50);

  // A petrol time beyond the last row's boundary: the foot of the scale.
  tick(data_->GetKMapColAxis(5), 100, false, 0);
  EXPECT_EQ(RedZones(), std::vector<int>{7});
  EXPECT_EQ(page_->ShapePalla->y(), scale->y() + scale->height() - ballHalf);

  // The link went down: nothing moves.
  host_->live.reset();
  // Without live values LiveTick leaves the marked zone as it was.
  page_->LiveTick();
  EXPECT_EQ(RedZones(), std::vector<int>{7});

  // New row references, all below the point: its row follows once the axes are announced.
  const double ms = data_->GetKMapRowAxis(4);
  // Boundaries become 0.1, 0.2, … ms, all below ms, but the page keeps the axes it read before.
  for (int r = 0; r < data_->GetKMapLastRow(); ++r) data_->SetKMapRowAxis(r, 0.1 * (r + 1));
  tick(data_->GetKMapColAxis(0), ms, false, 0);
  EXPECT_EQ(RedZones(), std::vector<int>{2}) << "the boundaries of before";
  // MapAxesChanged makes the page take the new boundaries.
  page_->MapAxesChanged();
  // ms + 0.01 is above every new boundary, so the point falls in zone row 3, column 0, which is
  // field 6, with the ball at the foot.
  tick(data_->GetKMapColAxis(0), ms + 0.01, false, 0);
  EXPECT_EQ(RedZones(), std::vector<int>{6});
  EXPECT_EQ(page_->ShapePalla->y(), scale->y() + scale->height() - ballHalf);
}

// A box the unit refuses used to stay as clicked, its track bar enabled with it.
TEST_F(CarburationPageTest, ARefusedSensitivityBoxShowsWhatTheUnitHolds) {
  // The simulator is started refusing writes to kParamOptionWords, so the option cannot change in
  // the unit.
  Open({"--refuse-writes", QString::number(kParamOptionWords)});
  ASSERT_FALSE(HasFatalFailure());
  // sensitive is true when the option is clear, which is when the box shows checked.
  const bool sensitive = data_->GetOption(datastore::kOptionExtraInjectionsIgnored) == 0;
  ASSERT_EQ(page_->CheckExtraInj->isChecked(), sensitive);
  Click(page_->CheckExtraInj);
  // After the refused write, the box, the panel and the stored option must all still match what
  // the unit holds.
  EXPECT_EQ(page_->CheckExtraInj->isChecked(), sensitive);
  EXPECT_EQ(page_->PanelTrackInj->isEnabled(), sensitive);
  EXPECT_EQ(data_->GetOption(datastore::kOptionExtraInjectionsIgnored) == 0, sensitive);
}

}  // namespace
