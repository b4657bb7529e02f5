// The map grids of the vehicle configuration window, with its own pages, offscreen against
// ecusim, driven with real keys and mouse as a technician does: copy and paste, Enter Enter
// through the cell dialog, and undo after the maps were changed by another way; each checked in
// what the unit holds afterwards, read back over the link.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bindings/ConfigBaseLibrary.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/mapgrid/FormModMappa.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "vehicle/pages/AutoTarPage.h"
#include "vehicle/pages/ConfigPages.h"
#include "vehicle/pages/CorrectionsPage.h"
#include "vehicle/pages/EmissionsPage.h"
#include "vehicle/pages/KMapPage.h"
#include "vehicle/pages/LambdaPage.h"
#include "vehicle/window/FormConfig.h"

namespace {

using namespace datastore;
using vehicle::ConfigTab;
// Every map the grids write, as the unit holds it: name, then the raw values row by row.
using UnitMaps = std::map<std::string, std::vector<std::int32_t>>;

constexpr int kEmissionColumns = 12;
constexpr int kEmissionCellRows = 3;
constexpr int kTemperatureElements = 9;
constexpr int kZoneRows = 4;         // a 4 x 4 matrix
constexpr int kOffsetProbeItem = 4;  // "UEGO": its raw type carries the offset-mode bit

// Which grid of which tab, and where a case's cells are: grid row and column of the first cell,
// then how many Shift+Down and Shift+Right widen the selection.
struct GridPlace {
  ConfigTab tab;
  std::function<MapGridView*(ConfigPage&)> grid;
  int row;
  int column;
  int down;
  int right;
};

// A case of a table over the grids: the emission map in offset mode or in volts, and the place.
struct GridCase {
  const char* name;
  bool offsets;
  GridPlace place;
};

MapGridView* KMapGrid(ConfigPage& page) {
  return dynamic_cast<KMapPage&>(page).DrawGridK;
}
MapGridView* EmissionGrid(ConfigPage& page) {
  return dynamic_cast<EmissionsPage&>(page).DrawGridEmissioni;
}
MapGridView* ReducerGrid(ConfigPage& page) {
  return dynamic_cast<CorrectionsPage&>(page).DrawGridTempRid;
}
MapGridView* GasGrid(ConfigPage& page) {
  return dynamic_cast<CorrectionsPage&>(page).DrawGridTempMot;
}

class MapGridsInWindow : public EcusimStoreFixture {
 protected:
  MapGridsInWindow() : EcusimStoreFixture(clock_) {}

  void SetUp() override {
    StartWithConfiguration({"--log-changes"});
    if (HasFatalFailure()) return;
    // The user's regional settings: the grids show and copy decimal commas.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    window_ = std::make_unique<TFormConfig>(
        nullptr, WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_},
        configBase_, [this] { resetFromPc(); }, CreateConfigPages);
    window_->SetCaption(QStringLiteral("Configurazione veicolo"));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->Refresh().Pause();  // no live tick between the test's steps
    // Distinct cells, volts off the tenths, corrections on both sides of 0 %.
    for (int r = 0; r < data_->GetKMapLastRow(); ++r) {
      for (int c = 0; c < data_->GetKMapColCount(); ++c)
        data_->SetKMapCell(r, c, 40 + 3 * r + 7 * c);
    }
    // Below 5 V, whose raw 255 has no offset (127 - 255 is beyond -127).
    for (int c = 0; c < kEmissionColumns; ++c) {
      data_->SetEmisBase(c, 0.5 + 0.33 * c);
      for (int r = 0; r < kEmissionCellRows; ++r)
        data_->SetEmisCell(r, c, 1.07 + 0.27 * c + 0.35 * r);
    }
    for (int i = 0; i < kTemperatureElements; ++i) {
      data_->SetTempRidCorr(i, 88 + 3 * i);
      data_->SetTempMotCorr(i, 120 - 4 * i);
    }
  }
  void TearDown() override {
    window_.reset();
    EcusimStoreFixture::TearDown();
    QLocale::setDefault(QLocale::c());
  }

  UnitMaps Unit() {
    UnitMaps maps;
    const auto row = [this](int parameter, int index, int count) {
      std::vector<std::int32_t> values(static_cast<std::size_t>(count), -1);
      EXPECT_TRUE(link_->ReadElement(VectorCode(parameter, count), values.data(), index, count * 4))
          << parameter << " row " << index;
      return values;
    };
    const auto vector = [this](int parameter, int count) {
      std::vector<std::int32_t> values(static_cast<std::size_t>(count), -1);
      EXPECT_TRUE(link_->Read(VectorCode(parameter, count), values.data(), count * 4)) << parameter;
      return values;
    };
    for (int r = 0; r <= data_->GetKMapLastRow(); ++r)
      maps["k-map row " + std::to_string(r)] = row(kParamKMap, r, data_->GetKMapColCount());
    maps["emission base"] = vector(kParamEmisBase, kEmissionColumns);
    for (int r = 0; r < kEmissionCellRows; ++r)
      maps["emission row " + std::to_string(r)] = row(kParamEmisCells, r, kEmissionColumns);
    maps["reducer corrections"] = vector(kParamReducerCorrection, kTemperatureElements);
    maps["gas corrections"] = vector(kParamSecondCorrection, kTemperatureElements);
    maps["reducer breakpoints"] = vector(kParamReducerAxis, kTemperatureElements + 1);
    maps["gas breakpoints"] = vector(kParamSecondAxis, kTemperatureElements + 1);
    for (int r = 0; r < kZoneRows; ++r)
      maps["zone row " + std::to_string(r)] = row(kParamZoneCorrection, r, kZoneRows);
    return maps;
  }

  // A key for the window: to its focused control, or to the window itself while the focus is
  // still reported in the cell dialog just closed (the offscreen platform keeps it active).
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus != nullptr && focus->window() == window_.get() ? focus : window_.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  // The tab's function key (every tab is shown), then the grid shown there with a click on the
  // place's first cell and Shift+arrows over the rest.
  MapGridView* Select(const GridPlace& place) {
    Key(Qt::Key_F1 + static_cast<int>(place.tab));
    EXPECT_EQ(window_->ActiveTab(), place.tab);
    MapGridView* grid = place.grid(*window_->Page(place.tab));
    grid->setFocus();
    const QRect cell = grid->visualRect(grid->model()->index(place.row, place.column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    for (int i = 0; i < place.down; ++i) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < place.right; ++i) QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    return grid;
  }
  // Enter on the grid; once the cell dialog is open, `typed` (nothing: the proposed number
  // stays) and Enter, which is OK.
  void EnterThroughDialog(MapGridView* grid, const QString& typed = {}) {
    TFormModMappa& dialog = *window_->FormModMappa;
    QTimer::singleShot(0, &dialog, [&dialog, typed] {
      if (!typed.isEmpty()) QTest::keyClicks(dialog.EditData, typed);
      QTest::keyClick(dialog.EditData, Qt::Key_Return);
    });
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_FALSE(dialog.isVisible());
  }
  // The emission map in offsets (probe type "UEGO") or in volts (the first type) in the unit, the
  // map's cells as they are.
  void SetOffsetMode(bool offsets) {
    if ((data_->GetEmisOffsetMode() != 0) != offsets)
      data_->SetValue(kParamLambdaType, offsets ? kOffsetProbeItem : 0);
    ASSERT_EQ(data_->GetEmisOffsetMode() != 0, offsets);
  }
  // The block's cells as the grid shows them, joined as a spreadsheet copies them.
  static QString ShownText(const MapGridView& grid, const GridPlace& place) {
    QStringList lines;
    for (int r = place.row; r <= place.row + place.down; ++r) {
      QStringList fields;
      for (int c = place.column; c <= place.column + place.right; ++c)
        fields << grid.model()->index(r, c).data().toString();
      lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  const ConfigBaseLibrary configBase_;
  std::unique_ptr<TFormConfig> window_;
  // What the main window's reset to base parameters does in the unit.
  std::function<void()> resetFromPc = [] {};
};

TEST_F(MapGridsInWindow, BlockCopiedAndPastedOntoItselfLeavesEveryMapInTheUnitAsItWas) {
  ASSERT_FALSE(HasFatalFailure());
  const GridCase cases[] = {
      {"k-map", false, {ConfigTab::KMap, KMapGrid, 2, 3, 2, 3}},
      {"emission volts", false, {ConfigTab::Emissions, EmissionGrid, 1, 2, 2, 4}},
      {"emission offsets", true, {ConfigTab::Emissions, EmissionGrid, 2, 5, 1, 3}},
      {"reducer corrections", false, {ConfigTab::Corrections, ReducerGrid, 1, 1, 0, 5}},
      {"gas corrections", false, {ConfigTab::Corrections, GasGrid, 1, 0, 0, 8}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetOffsetMode(c.offsets);
    const UnitMaps before = Unit();
    server_->TakeChanges();
    MapGridView* grid = Select(c.place);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), ShownText(*grid, c.place))
        << "the numbers the grid shows";
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(dialogs_.History().empty()) << "a selection of the block's own size";
    EXPECT_EQ(Unit(), before);
    EXPECT_EQ(server_->TakeChanges(), QStringList{}) << "not even the same values again";
  }
}

// F5, an arrow to a cell, Enter, Enter: the dialog proposes what changes nothing in the mode it
// opens on, on a single cell and on a block, on every grid that uses it.
TEST_F(MapGridsInWindow, EnterEnterOnAnyGridLeavesTheUnitAsItWas) {
  ASSERT_FALSE(HasFatalFailure());
  const GridCase cases[] = {
      {"k-map cell", false, {ConfigTab::KMap, KMapGrid, 3, 4, 0, 0}},
      {"k-map block", false, {ConfigTab::KMap, KMapGrid, 5, 2, 2, 2}},
      {"emission volts", false, {ConfigTab::Emissions, EmissionGrid, 2, 7, 0, 0}},
      {"emission offsets", true, {ConfigTab::Emissions, EmissionGrid, 3, 2, 0, 0}},
      {"reducer correction", false, {ConfigTab::Corrections, ReducerGrid, 1, 4, 0, 0}},
      {"reducer breakpoint", false, {ConfigTab::Corrections, ReducerGrid, 0, 3, 0, 0}},
      {"gas correction", false, {ConfigTab::Corrections, GasGrid, 1, 6, 0, 0}},
      // Its degrees written back through the sensor's curve would give another raw value.
      {"gas breakpoint", false, {ConfigTab::Corrections, GasGrid, 0, 4, 0, 0}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetOffsetMode(c.offsets);
    const UnitMaps before = Unit();
    server_->TakeChanges();
    // The place's left neighbour, then the arrow onto the place itself.
    GridPlace left = c.place;
    left.column -= 1;
    left.down = left.right = 0;
    MapGridView* grid = Select(left);
    QTest::keyClick(grid, Qt::Key_Right);
    for (int i = 0; i < c.place.down; ++i) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < c.place.right; ++i) QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EnterThroughDialog(grid);
    EXPECT_EQ(Unit(), before);
    EXPECT_EQ(server_->TakeChanges(), QStringList{})
        << "not even the same values again (each would clear the certified bit)";
  }
}

// An edit of a map, then the map changed by another way: Ctrl+Z on the grid writes nothing over
// what the other way left, even where a cell holds the very value the edit had left.
TEST_F(MapGridsInWindow, UndoAfterTheMapWasChangedByAnotherWayWritesNothing) {
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->GetEmisOffsetMode(), 0);
  constexpr int kBaseValue = 77;
  struct Case {
    const char* name;
    GridPlace place;
    std::function<QString()> typed;  // into the dialog, in the mode it opens on
    std::function<void()> otherWay;
  };
  const Case cases[] = {
      // k-map rows 0 ... 2 are the lowest load level; columns 1 ... its off-idle zone, shifted
      // on "Modifica carb." by 5 over part of the edited block.
      {"zone shift",
       {ConfigTab::KMap, KMapGrid, 1, 1, 1, 2},
       [] { return QStringLiteral("10"); },
       [this] {
         Key(Qt::Key_F1 + static_cast<int>(ConfigTab::Carburation));
         TNumericEdit* offIdle =
             dynamic_cast<AutoTarPage&>(*window_->Page(ConfigTab::Carburation)).ZoneEdits[1];
         offIdle->setFocus();
         offIdle->selectAll();
         QTest::keyClicks(offIdle, QString::number(data_->GetZoneCorr(0, 1) + 5));
         QTest::keyClick(offIdle, Qt::Key_Return);
       }},
      // Volts, then a probe type whose map works in offsets: the map is reset.
      {"probe type",
       {ConfigTab::Emissions, EmissionGrid, 2, 3, 1, 2},
       [] { return QStringLiteral("3,5"); },
       [this] {
         Key(Qt::Key_F1 + static_cast<int>(ConfigTab::Lambda));
         TKeyComboBox* list =
             dynamic_cast<LambdaPage&>(*window_->Page(ConfigTab::Lambda)).ComboTipoLambda;
         ASSERT_GT(list->count(), kOffsetProbeItem);
         // Enter opens the list, Down walks in it, Enter takes the item; straight to the list
         // and its popup, as the focus may still be reported in the closed cell dialog.
         QTest::keyClick(list, Qt::Key_Return);
         ASSERT_TRUE(list->IsListOpen());
         for (int i = std::max(list->currentIndex(), 0); i < kOffsetProbeItem; ++i)
           QTest::keyClick(list->view(), Qt::Key_Down);
         QTest::keyClick(list->view(), Qt::Key_Return);
         ASSERT_FALSE(list->IsListOpen());
         ASSERT_NE(data_->GetEmisOffsetMode(), 0);
       }},
      // The base parameters give the edited cell the value the edit left.
      {"reset to base parameters",
       {ConfigTab::KMap, KMapGrid, 4, 4, 0, 0},
       [this] { return QString::number(kBaseValue - data_->GetKMapCell(3, 3)); },
       [this] {
         resetFromPc = [this] {
           for (int r = 0; r < data_->GetKMapLastRow(); ++r) {
             for (int c = 0; c < data_->GetKMapColCount(); ++c)
               data_->SetKMapCell(r, c, kBaseValue);
           }
         };
         window_->ButtonReset->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterThroughDialog(Select(c.place), c.typed());
    const UnitMaps edited = Unit();
    c.otherWay();
    const UnitMaps changed = Unit();
    ASSERT_NE(changed, edited);

    GridPlace cell = c.place;
    cell.down = cell.right = 0;
    QTest::keyClick(Select(cell), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Unit(), changed);
  }
}

// A correction pasted, then changed through the cell dialog: Ctrl+Z never takes back the paste
// over the later edit (these grids keep no history at all).
TEST_F(MapGridsInWindow, CorrectionUndoNeverSkipsADialogEditToTakeBackAPaste) {
  ASSERT_FALSE(HasFatalFailure());
  const GridPlace cell{ConfigTab::Corrections, ReducerGrid, 1, 2, 0, 0};
  MapGridView* grid = Select(cell);
  QApplication::clipboard()->setText(QStringLiteral("7"));
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  EnterThroughDialog(grid, QStringLiteral("12"));  // "A&ssoluto"
  const UnitMaps edited = Unit();
  EXPECT_EQ(edited.at("reducer corrections")[6], 112);

  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Unit(), edited);
}

}  // namespace
