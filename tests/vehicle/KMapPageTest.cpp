// Tab "Coeff" offscreen against ecusim with the real communication library: cells changed with
// real keys and mouse through the cell dialog, copied and pasted through the clipboard, undone
// and redone, all checked in what the unit holds afterwards; the live marker over the map; the
// change-over commanded from the PC.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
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
#include "link/SettingTables.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/mapgrid/FormCentriCelle.h"
#include "vehicle/mapgrid/FormModMappa.h"
#include "vehicle/mapgrid/MapGridEditor.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "vehicle/pages/KMapPage.h"

namespace {

using namespace datastore;
using Table = std::vector<std::vector<std::int32_t>>;

// Fixture that builds the Coeff page in a shown window over the simulated unit. Tests call Open
// themselves instead of relying on SetUp, so each test can pass its own arguments to the unit; one
// test passes --refuse-writes.
class KMapPageTest : public EcusimStoreFixture {
 protected:
  KMapPageTest() : EcusimStoreFixture(clock_) {}

  // If starting the unit fails fatally, Open returns before window_ is made. That is why every
  // test asserts window_ before doing anything else.
  void Open(const QStringList& arguments = {}) {
    StartWithConfiguration(arguments);
    if (HasFatalFailure()) return;
    // With the store's timer stopped, nothing refreshes behind the test's back. Live values reach
    // the page only through host_->live and an explicit LiveTick.
    data_->TimerIO.stop();
    host_ = std::make_unique<TestPageHost>(
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, base_);
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    window_->resize(800, 500);
    auto* layout = new QHBoxLayout(window_.get());
    page_ = new KMapPage(*host_);
    layout->addWidget(page_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // The map's size is read after ShowStep. Rows run from 0 to rows_-1. The tests need at least
    // 10 rows and 7 columns: the 2 x 2 paste at (8, 0) reaches row 9, and the 2 x 3 paste at (5,
    // 4) reaches column 6.
    page_->ShowStep();
    rows_ = data_->GetKMapLastRow();
    columns_ = data_->GetKMapColCount();
    ASSERT_GE(rows_, 10);
    ASSERT_GE(columns_, 8);
    // Distinct cells, so that a value landing in the wrong cell shows.
    for (int r = 0; r < rows_; ++r) {
      // For example, cell (1, 2) gets 40 + 3 + 14 = 57. Grown by five per cent with integer
      // division, it becomes 57 * 105 / 100 = 59.
      for (int c = 0; c < columns_; ++c) data_->SetKMapCell(r, c, 40 + 3 * r + 7 * c);
    }
    // The cells were written into the store after ShowStep, so the model is refreshed to show them
    // before any test clicks or copies.
    Grid()->MapModel()->Refresh();
  }
  // page_ belongs to window_ through its layout. Resetting window_ first destroys the page while
  // the host it was built on still exists.
  void TearDown() override {
    window_.reset();
    host_.reset();
    EcusimStoreFixture::TearDown();
  }

  MapGridView* Grid() const { return page_->DrawGridK; }
  // Reads each row from the unit over the link, at four bytes per cell. The -1 fill shows up as a
  // wrong value if a read fails.
  Table Unit() {
    Table table;
    for (int r = 0; r < rows_; ++r) {
      std::vector<std::int32_t> row(static_cast<std::size_t>(columns_), -1);
      EXPECT_TRUE(link_->ReadElement(VectorCode(kParamKMap, columns_), row.data(), r, columns_ * 4))
          << r;
      table.push_back(row);
    }
    return table;
  }
  // OptionBitOf maps the option number to one of the two option words and a bit inside it. The
  // result is that bit of the word as read from the unit.
  bool UnitOption(int n) {
    std::int32_t words[2] = {-1, -1};
    EXPECT_TRUE(link_->Read(kOptionWordsCode, words, sizeof words));
    const std::optional<OptionBit> bit = OptionBitOf(n);
    return ((words[bit->word] >> bit->bit) & 1) != 0;
  }
  // Clicks map cell (row, column) of the grid.
  void Click(int row, int column) {
    // IndexOf turns map coordinates into a view index. The model also holds axis cells, so map
    // cell (0, 0) is not model index (0, 0); the reference test reads the first column's axis at
    // model.index(0, 1).
    const QRect cell = Grid()->visualRect(Grid()->MapModel()->IndexOf({row, column}));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void Keys(Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) QTest::keyClick(Grid(), key, modifiers);
  }
  // Enter on the grid; the cell dialog, once open, gets `typed` and the mode `mode`, then OK.
  void EditWithDialog(const QString& typed, QRadioButton* TFormModMappa::*mode) {
    TFormModMappa& dialog = host_->CellDialog();
    bool presetLinear = false;
    QTimer::singleShot(0, &dialog, [&] {
      presetLinear = dialog.RadioLineare->isChecked();
      QTest::keyClicks(dialog.EditData, typed);
      QRadioButton* item = dialog.*mode;
      QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->height() / 2, item->height() / 2));
      QTest::keyClick(dialog.EditData, Qt::Key_Return);
    });
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_TRUE(presetLinear) << "the k-map's dialog opens on \"&Lineare\"";
  }
  static std::int32_t At(const Table& table, int row, int column) {
    return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  const ConfigBaseLibrary base_;
  std::unique_ptr<TestPageHost> host_;
  std::unique_ptr<QWidget> window_;
  KMapPage* page_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
};

// Click(1, 2), then three Shift+Right and two Shift+Down presses, select rows 1 to 3 and columns 2
// to 5. These are the bounds inBlock tests.
TEST_F(KMapPageTest, BlockSelectedWithShiftArrowsGrowsByFivePerCentAndUndoRestoresIt) {
  Open();
  ASSERT_TRUE(window_);
  const Table before = Unit();
  Click(1, 2);
  Keys(Qt::Key_Right, 3, Qt::ShiftModifier);
  Keys(Qt::Key_Down, 2, Qt::ShiftModifier);
  EditWithDialog(QStringLiteral("5"), &TFormModMappa::RadioPercentuale);
  // A depth back at 0 means each long operation the page started was also ended.
  EXPECT_EQ(host_->longOperationDepth, 0);
  EXPECT_GT(host_->longOperations, 0) << "the writes ran with the refresh stopped";

  const Table after = Unit();
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const bool inBlock = r >= 1 && r <= 3 && c >= 2 && c <= 5;
      const std::int32_t old = At(before, r, c);
      EXPECT_EQ(At(after, r, c), inBlock ? old * 105 / 100 : old) << r << "," << c;
    }
  }
  const vehicle::MapGridModel& model = *Grid()->MapModel();
  // The grid cell at (3, 5) is checked against what the unit holds, not against the store.
  EXPECT_EQ(model.data(model.IndexOf({3, 5})).toString().toInt(), At(after, 3, 5))
      << "the grid shows what the unit holds";

  QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Unit(), before) << "Ctrl+Z writes the old cells back";
  QTest::keyClick(Grid(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Unit(), after) << "Ctrl+Y writes the edit again";
  // An empty history means neither the edit, the undo nor the redo asked a question.
  EXPECT_TRUE(dialogs_.History().empty());
}

// Escape closes the dialog after "9" was typed, so nothing may be written or recorded.
TEST_F(KMapPageTest, CancelledDialogAndHeaderDoubleClickWriteNothing) {
  Open();
  ASSERT_TRUE(window_);
  const Table before = Unit();
  Click(0, 0);
  TFormModMappa& dialog = host_->CellDialog();
  QTimer::singleShot(0, &dialog, [&] {
    QTest::keyClicks(dialog.EditData, QStringLiteral("9"));
    QTest::keyClick(dialog.EditData, Qt::Key_Escape);
  });
  QTest::keyClick(Grid(), Qt::Key_Return);
  // The corner and the axes open nothing on this map.
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(Unit(), before);
  EXPECT_FALSE(page_->GridEditor->History().CanUndo());
}

// Up from row 0 moves focus to ButtonModificaRifTar. Down from the last row moves it to
// ButtonTaratura.
TEST_F(KMapPageTest, ArrowsLeaveTheMapForTheTabsButtons) {
  Open();
  ASSERT_TRUE(window_);
  Click(0, 3);
  QTest::keyClick(Grid(), Qt::Key_Up);
  EXPECT_TRUE(page_->ButtonModificaRifTar->hasFocus()) << "backwards, round to the last button";
  Click(rows_ - 1, 3);
  QTest::keyClick(Grid(), Qt::Key_Down);
  EXPECT_TRUE(page_->ButtonTaratura->hasFocus());
}

TEST_F(KMapPageTest, CopiedBlockPastedElsewhereIsInTheUnitThere) {
  Open();
  ASSERT_TRUE(window_);
  const Table before = Unit();
  Click(0, 0);
  Keys(Qt::Key_Right, 2, Qt::ShiftModifier);
  Keys(Qt::Key_Down, 1, Qt::ShiftModifier);
  // The expected clipboard text separates columns with tabs and rows with CR LF, with no line end
  // after the last row.
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("%1\t%2\t%3\r\n%4\t%5\t%6")
                                                   .arg(At(before, 0, 0))
                                                   .arg(At(before, 0, 1))
                                                   .arg(At(before, 0, 2))
                                                   .arg(At(before, 1, 0))
                                                   .arg(At(before, 1, 1))
                                                   .arg(At(before, 1, 2)));

  // The 2 x 3 block pasted at (5, 4) covers rows 5 to 6 and columns 4 to 6. Cell (r, c) there
  // takes the old value of (r - 5, c - 4).
  Click(5, 4);
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_.History().empty()) << "a single cell takes any block without a question";
  const Table after = Unit();
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const bool pasted = r >= 5 && r <= 6 && c >= 4 && c <= 6;
      EXPECT_EQ(At(after, r, c), pasted ? At(before, r - 5, c - 4) : At(before, r, c))
          << r << "," << c;
    }
  }
  // After the paste, the selection is the pasted block.
  const std::optional<vehicle::CellBlock> selected = Grid()->SelectedBlock();
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->top, 5);
  EXPECT_EQ(selected->left, 4);
  EXPECT_EQ(selected->bottom, 6);
  EXPECT_EQ(selected->right, 6);

  // A 2 x 2 selection asks first; No, the default, pastes nothing.
  Click(8, 0);
  Keys(Qt::Key_Right, 1, Qt::ShiftModifier);
  Keys(Qt::Key_Down, 1, Qt::ShiftModifier);
  dialogs_.QueueAnswer(MessageAnswer::No);
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].text, data_->Translator.GetStringCP(kTextPasteSizeDiffers) +
                                            "\n\n" +
                                            data_->Translator.GetStringCP(kTextPasteContinue));
  EXPECT_EQ(dialogs_.History()[0].buttons, MessageButtons::YesNoDefaultNo);
  EXPECT_EQ(Unit(), after);
}

TEST_F(KMapPageTest, PasteOfTextThatIsNotATableOfNumbersChangesNothing) {
  Open();
  ASSERT_TRUE(window_);
  const Table before = Unit();
  // The second holds a good first row: nothing of it may reach the unit either.
  for (const QString& text : {QStringLiteral("abc"), QStringLiteral("1\t2\r\n3\tx")}) {
    QApplication::clipboard()->setText(text);
    Click(2, 2);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Unit(), before) << text.toStdString();
  }
  // Each paste showed exactly one message, and the one for the second text is an error that
  // contains "2".
  ASSERT_EQ(dialogs_.History().size(), 2u);
  EXPECT_EQ(dialogs_.History()[1].icon, MessageIcon::Error);
  EXPECT_TRUE(dialogs_.History()[1].text.contains(QStringLiteral("2"))) << "names the line";
  EXPECT_FALSE(page_->GridEditor->History().CanUndo());
}

// The marker's row comes from the petrol time, which is set to the row axis value of row 3. Its
// column position comes from rpm, which steps by 400 up to the last column axis. The status
// carries the gas bit only above 3000 rpm, and the colour follows it.
TEST_F(KMapPageTest, MarkerMovesRightAsTheEngineRevsAndTakesTheFuelColour) {
  Open();
  ASSERT_TRUE(window_);
  const double time = data_->GetKMapRowAxis(3);
  int lastX = -1;
  for (int rpm = 800; rpm <= data_->GetKMapColAxis(columns_ - 1); rpm += 400) {
    liverecord::LiveValues live;
    live.rpm = rpm;
    live.petrolMs = time;
    live.status = rpm > 3000 ? liverecord::kOnGasBit : 0;
    host_->live = live;
    page_->LiveTick();
    const std::optional<vehicle::MapMarker> marker = Grid()->Marker();
    ASSERT_TRUE(marker) << rpm;
    EXPECT_GT(marker->x, lastX) << rpm;
    EXPECT_EQ(marker->row, 3) << rpm;
    EXPECT_EQ(marker->colour, rpm > 3000 ? vehicle::BarColour::Blue : vehicle::BarColour::Red);
    lastX = marker->x;
  }
  const QRect lastColumn = Grid()->visualRect(Grid()->MapModel()->IndexOf({3, columns_ - 1}));
  // host_->live still holds the last loop value, so only its rpm changes here.
  host_->live->rpm = 20000;
  page_->LiveTick();
  EXPECT_EQ(Grid()->Marker()->x, lastColumn.left() + lastColumn.width())
      << "beyond the last boundary: the right edge of the last column";
}

// The reference dialog's writes are its own (tested with it); here the store's axes change while
// it is open, and the page must take the new ones however it closes.
TEST_F(KMapPageTest, ClosedReferenceDialogLeavesNewAxesOnTheGridAndUnderTheMarker) {
  Open();
  ASSERT_TRUE(window_);
  const int newSpeed = data_->GetKMapColAxis(0) - 100;
  // The timer fires while the reference dialog opened by the button is modal. It changes the
  // store's first column axis and cancels, so the page has to pick up the new axis even on cancel.
  QTimer::singleShot(0, page_, [&] {
    auto* references = qobject_cast<TFormCentriCelleK*>(QApplication::activeModalWidget());
    ASSERT_TRUE(references != nullptr);
    data_->SetKMapColAxis(0, newSpeed);
    QTest::mouseClick(references->ButtonAnnulla, Qt::LeftButton);
  });
  QTest::mouseClick(page_->ButtonModificaRifTar, Qt::LeftButton);
  const vehicle::MapGridModel& model = *Grid()->MapModel();
  // The header shows the axis value truncated to tens. A newSpeed of 1155 would show as 1150.
  EXPECT_EQ(model.data(model.index(0, 1)).toString().toInt(), newSpeed / 10 * 10);
  // At the new first axis value the marker stands on the centre of the first column.
  liverecord::LiveValues live;
  live.rpm = newSpeed;
  live.petrolMs = data_->GetKMapRowAxis(0);
  host_->live = live;
  page_->LiveTick();
  const QRect first = Grid()->visualRect(model.IndexOf({0, 0}));
  ASSERT_TRUE(Grid()->Marker());
  EXPECT_EQ(Grid()->Marker()->x, first.left() + first.width() / 2);
}

// The gas bit in the live status makes the switch start on gas, so starting it sets both the
// switch option and the gas option.
TEST_F(KMapPageTest, PcSwitchSetsAndClearsTheUnitsOptions) {
  Open();
  ASSERT_TRUE(window_);
  liverecord::LiveValues live;
  live.status = liverecord::kOnGasBit;
  host_->live = live;
  EXPECT_EQ(page_->ButtonTaratura->text(), data_->Translator.GetStringCP(kTextPcSwitchStart));
  QTest::mouseClick(page_->ButtonTaratura, Qt::LeftButton);
  EXPECT_TRUE(UnitOption(kOptionPcSwitch));
  EXPECT_TRUE(UnitOption(kOptionPcFuelGas)) << "starts on the fuel the engine runs on";
  EXPECT_TRUE(page_->ButtonCommutatore->isVisible());
  EXPECT_EQ(page_->ButtonTaratura->text(), data_->Translator.GetStringCP(kTextPcSwitchEnd));

  // Each click of ButtonCommutatore flips the gas option in the unit: off, then on again.
  QTest::mouseClick(page_->ButtonCommutatore, Qt::LeftButton);
  EXPECT_FALSE(UnitOption(kOptionPcFuelGas));
  QTest::mouseClick(page_->ButtonCommutatore, Qt::LeftButton);
  EXPECT_TRUE(UnitOption(kOptionPcFuelGas));

  QTest::mouseClick(page_->ButtonTaratura, Qt::LeftButton);
  EXPECT_FALSE(UnitOption(kOptionPcSwitch));
  EXPECT_FALSE(page_->ButtonCommutatore->isVisible());
  EXPECT_EQ(page_->ButtonTaratura->text(), data_->Translator.GetStringCP(kTextPcSwitchStart));
}

// A switch the unit refuses used to show the end caption and the fuel button all the same.
TEST_F(KMapPageTest, APcSwitchTheUnitRefusesKeepsTheStartCaption) {
  // The unit is started refusing writes to the option words, so the click that starts the switch
  // fails at the unit.
  Open({"--refuse-writes", QString::number(kParamOptionWords)});
  ASSERT_TRUE(window_);
  QTest::mouseClick(page_->ButtonTaratura, Qt::LeftButton);
  EXPECT_FALSE(UnitOption(kOptionPcSwitch));
  EXPECT_EQ(page_->ButtonTaratura->text(), data_->Translator.GetStringCP(kTextPcSwitchStart));
  EXPECT_FALSE(page_->ButtonCommutatore->isVisible());
}

}  // namespace
