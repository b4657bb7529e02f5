// The vehicle configuration window offscreen against ecusim with the real communication library:
// the tab keys, Escape, the live bar on a running engine and on a dropped link, the generic value
// handler through a real number field, and the scaling to the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "bindings/ConfigBaseLibrary.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "contracts/UnitOptions.h"
#include "l10n/TextIds.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "link/SettingTables.h"
#include "platform/Dialogs.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/pages/AutoTarPage.h"
#include "vehicle/pages/CambioGasPage.h"
#include "vehicle/pages/ConfigPages.h"
#include "vehicle/pages/EmissionsPage.h"
#include "vehicle/pages/GasBenzinaPage.h"
#include "vehicle/pages/KMapPage.h"
#include "vehicle/pages/LambdaPage.h"
#include "vehicle/pages/LivelloGasPage.h"
#include "vehicle/window/ConfigTabBar.h"
#include "vehicle/window/FormConfig.h"
#include "vehicle/window/LiveBarPanel.h"
#include "windowkit/NotConnectedWarning.h"

namespace {

using vehicle::ConfigTab;

const int kPcSwitchWord = datastore::OptionBitOf(datastore::kOptionPcSwitch)->word;
const std::int32_t kPcSwitchBit = 1 << datastore::OptionBitOf(datastore::kOptionPcSwitch)->bit;
constexpr int kTickMs = TFormConfig::kRefreshMs;

// A page with one value field written through the window's generic handler, a second field to
// leave to, and a check box; it counts what the window asks of it.
class ValuePage final : public ConfigPage {
 public:
  ValuePage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
    Edit = new TNumericEdit(this);
    Edit->setGeometry(20, 20, 80, 24);
    Edit->SetMaxValue(250);
    Edit->SetMinValue(0);
    Edit->SetDataCode(datastore::kParamChangeOverDelay);
    Edit->SetValidation(true);
    host.UseGenericValueHandler(*Edit);
    host.UseLimitHint(*Edit);
    Other = new TNumericEdit(this);
    Other->setGeometry(20, 60, 80, 24);
    Box = new QCheckBox(QStringLiteral("box"), this);
    Box->setGeometry(20, 100, 80, 24);
  }
  void ShowStep() override {
    ++showSteps;
    Edit->SetDouble(Host().Services().data.GetValue(datastore::kParamChangeOverDelay));
  }
  void TranslateTexts() override { ++translations; }
  void LiveTick() override { ++liveTicks; }

  TNumericEdit* Edit = nullptr;
  TNumericEdit* Other = nullptr;
  QCheckBox* Box = nullptr;
  int showSteps = 0;
  int translations = 0;
  int liveTicks = 0;
};

class ConfigWindowTest : public EcusimStoreFixture {
 protected:
  ConfigWindowTest() : EcusimStoreFixture(clock_) {}

  // Builds the window (not shown yet) on a unit started with `arguments`.
  void Create(const QStringList& arguments) {
    StartWithConfiguration(arguments);
    if (HasFatalFailure()) return;
    window_ = std::make_unique<TFormConfig>(
        owner_.get(), WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_},
        configBase_, [this] { ++resets_; },
        [this](ConfigPageHost& host, QWidget* parent) {
          if (realPages_) return CreateConfigPages(host, parent);
          std::vector<ConfigPage*> pages;
          for (int i = 0; i < vehicle::kConfigTabCount; ++i) {
            pages_.push_back(new ValuePage(host, parent));
            pages.push_back(pages_.back());
          }
          return pages;
        });
    window_->SetCaption(QStringLiteral("Configurazione veicolo - Config: TEST"));
  }
  void Show() {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->Refresh().Pause();  // the test ticks
  }
  void Open(const QStringList& arguments) {
    Create(arguments);
    if (HasFatalFailure()) return;
    Show();
  }
  void TearDown() override {
    window_.reset();
    EcusimStoreFixture::TearDown();
  }
  ValuePage& ActivePage() { return *pages_[static_cast<std::size_t>(window_->ActiveTab())]; }
  QString Shown(const char* label) { return window_->PanelBarra->Label(label)->text(); }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      QTest::qWait(kTickMs);
      window_->Refresh().Tick();
    }
  }
  // Option word A as the unit holds it.
  std::int32_t UnitOptions() {
    std::int32_t words[2] = {-1, -1};
    EXPECT_TRUE(link_->Read(datastore::kOptionWordsCode, words, sizeof words));
    return words[kPcSwitchWord];
  }
  std::int32_t UnitValue(int parameter) {
    std::int32_t value = -1;
    EXPECT_TRUE(link_->Read(parameter, &value, sizeof value));
    return value;
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window_.get(), static_cast<Qt::Key>(key), modifiers);
  }
  // Enter opens the list, Down walks to `item`, Enter takes it.
  void Pick(TKeyComboBox* list, int item) {
    list->setFocus();
    Key(Qt::Key_Return);
    ASSERT_TRUE(list->IsListOpen());
    for (int i = std::max(list->currentIndex(), 0); i < item; ++i) Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_FALSE(list->IsListOpen());
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  std::vector<ValuePage*> pages_;
  bool realPages_ = false;  // the tool's own pages instead of the test's
  int resets_ = 0;
  // The test pages reload nothing: the base configurations need not be bound.
  const ConfigBaseLibrary configBase_;
  // The main window the tool opens the window from, when a test gives one.
  std::unique_ptr<QMainWindow> owner_;
  std::unique_ptr<TFormConfig> window_;
};

TEST_F(ConfigWindowTest, FunctionKeysAndPageKeysWalkTheVisibleTabs) {
  Create({});
  ASSERT_TRUE(window_);
  // Before the first showing the design's five tabs are numbered on their own.
  EXPECT_EQ(window_->PageControl->DrawnCaption(static_cast<int>(ConfigTab::LevelSensor)),
            "F3 Sensori");
  EXPECT_EQ(window_->PageControl->DrawnCaption(static_cast<int>(ConfigTab::KMap)), "");
  // The frame's own captions come from the language.
  EXPECT_EQ(window_->MenuEsci->text(), "&Esci\tEsc");
  EXPECT_EQ(window_->PanelBarra->Label("LabelTemp")->text(), "T.ridutt.");
  EXPECT_EQ(window_->ButtonReset->text(), "Azzera centralina e ritorna ai parametri di base");
  EXPECT_EQ(window_->LabelReset->text(), window_->ButtonReset->text()) << "the caption over it";
  Show();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(window_->PageControl->DrawnCaption(static_cast<int>(ConfigTab::LevelSensor)),
            "F4 Sensori");
  EXPECT_EQ(window_->PageControl->DrawnCaption(static_cast<int>(ConfigTab::Carburation)),
            "F8 Modifica carb.");
  const int barHeight = window_->PageControl->height();
  for (int i = 0; i < vehicle::kConfigTabCount; ++i)
    EXPECT_EQ(window_->PageControl->TabRect(i).height(), barHeight / 8 - 1) << "tab " << i;
  EXPECT_EQ(pages_[0]->showSteps, 1) << "the active page's show step runs on showing";

  pages_[0]->Edit->setFocus();
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    ConfigTab expected;
  };
  const Case cases[] = {
      {Qt::Key_F3, Qt::NoModifier, ConfigTab::Emissions},
      {Qt::Key_F12, Qt::NoModifier, ConfigTab::LevelSensor},  // 12 counts round to the 4th
      {Qt::Key_PageDown, Qt::NoModifier, ConfigTab::KMap},
      {Qt::Key_PageDown, Qt::ControlModifier, ConfigTab::Carburation},
      {Qt::Key_PageDown, Qt::NoModifier, ConfigTab::ChangeOver},  // wraps
      {Qt::Key_PageUp, Qt::NoModifier, ConfigTab::Carburation},   // wraps back
      {Qt::Key_PageUp, Qt::ControlModifier, ConfigTab::ChangeOver},
      {Qt::Key_F1, Qt::AltModifier, ConfigTab::ChangeOver},  // Alt+F<n> is not a tab key
  };
  for (const Case& c : cases) {
    const int stepsBefore = pages_[static_cast<std::size_t>(c.expected)]->showSteps;
    Key(c.key, c.modifiers);
    EXPECT_EQ(window_->ActiveTab(), c.expected) << "key " << std::hex << c.key;
    if (c.modifiers != Qt::AltModifier) {
      EXPECT_EQ(ActivePage().showSteps, stepsBefore + 1) << "key " << std::hex << c.key;
    }
  }
}

TEST_F(ConfigWindowTest, LeavingTheMapTabWithThePcSwitchOnAsksFirst) {
  Open({});
  ASSERT_TRUE(window_);
  ASSERT_TRUE(window_->SelectTab(ConfigTab::KMap));
  data_->SetOption(datastore::kOptionPcSwitch, true);
  ASSERT_NE(data_->GetOption(datastore::kOptionPcSwitch), 0);

  dialogs_.QueueAnswer(MessageAnswer::No);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(window_->ActiveTab(), ConfigTab::KMap) << "No stays";
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].text,
            data_->Translator.GetStringCP(kTextEndPcSwitchQuestion, nullptr));
  EXPECT_EQ(dialogs_.History()[0].caption, window_->Caption());
  EXPECT_EQ(dialogs_.History()[0].icon, MessageIcon::Question);

  dialogs_.QueueAnswer(MessageAnswer::No);
  window_->MenuEsci->trigger();
  EXPECT_TRUE(window_->isVisible()) << "No keeps the window open too";

  dialogs_.QueueAnswer(MessageAnswer::Yes);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(window_->ActiveTab(), ConfigTab::Corrections);
  EXPECT_EQ(data_->GetOption(datastore::kOptionPcSwitch), 0) << "Yes ends the PC switch mode";
  EXPECT_EQ(dialogs_.History().size(), 3u);
}

// With the tool's own "Coeff" page, Yes to the question runs the page's own end of the PC
// switch mode: the unit's option goes off and the page's buttons follow.
TEST_F(ConfigWindowTest, LeavingTheMapTabEndsThePagesPcSwitchInTheUnit) {
  realPages_ = true;
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  Key(Qt::Key_F5);
  ASSERT_EQ(window_->ActiveTab(), ConfigTab::KMap);
  auto* kmap = dynamic_cast<KMapPage*>(window_->Page(ConfigTab::KMap));
  ASSERT_TRUE(kmap != nullptr);
  QTest::mouseClick(kmap->ButtonTaratura, Qt::LeftButton);
  ASSERT_NE(UnitOptions() & kPcSwitchBit, 0) << "the button switched the mode on in the unit";
  ASSERT_TRUE(kmap->ButtonCommutatore->isVisible());

  dialogs_.QueueAnswer(MessageAnswer::Yes);
  Key(Qt::Key_F1);
  EXPECT_EQ(window_->ActiveTab(), ConfigTab::ChangeOver);
  EXPECT_EQ(UnitOptions() & kPcSwitchBit, 0);
  EXPECT_TRUE(kmap->ButtonCommutatore->isHidden());
  EXPECT_EQ(kmap->ButtonTaratura->text(),
            data_->Translator.GetStringCP(kTextPcSwitchStart, nullptr));
}

TEST_F(ConfigWindowTest, EscapeClosesOnceWithoutReachingTheFieldAndHandsTheRefreshBack) {
  Open({});
  ASSERT_TRUE(window_);
  EXPECT_EQ(data_->LiveCode(), TFormConfig::kLiveCode);
  EXPECT_FALSE(data_->TimerIO.isActive());
  // Escape in the open Configuration menu closes the menu only.
  window_->MenuConfigurazione->popup(window_->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->MenuConfigurazione));
  QTest::keyClick(window_->MenuConfigurazione, Qt::Key_Escape);
  EXPECT_FALSE(window_->MenuConfigurazione->isVisible());
  EXPECT_TRUE(window_->isVisible());

  ValuePage& page = ActivePage();
  page.Edit->setFocus();
  page.Edit->selectAll();
  QTest::keyClicks(page.Edit, "77");
  QSignalSpy finished(window_.get(), &QDialog::finished);
  QSignalSpy fieldKeys(page.Edit, &TNumericEdit::OnKeyDown);
  Key(Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(fieldKeys.count(), 0) << "the field never saw Escape";
  EXPECT_EQ(page.Edit->text(), "77") << "the field's own Escape would have restored its value";
  EXPECT_EQ(data_->LiveCode(), TStreamDati::kSerialWatchCode);
  EXPECT_TRUE(data_->TimerIO.isActive());

  // Shown again: the same tab, the refresh taken over again.
  window_->SelectTab(ConfigTab::Petrol);
  Show();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(window_->ActiveTab(), ConfigTab::Petrol);
  EXPECT_EQ(data_->LiveCode(), TFormConfig::kLiveCode);
  window_->close();
  EXPECT_EQ(finished.count(), 2);
}

TEST_F(ConfigWindowTest, LiveBarFollowsTheEngineAndShowsNotAvailableOnceTheLinkDrops) {
  Open({"--driver", "idle"});
  ASSERT_TRUE(window_);
  const QString rpmUnit = data_->Translator.GetStringCP(kTextUnitRpm, nullptr);
  bool running = false;
  for (int i = 0; i < 25 && !running; ++i) {
    Ticks(1);
    running = Shown("LabGiri").section(' ', 0, 0).toInt() > 500;
  }
  EXPECT_TRUE(running) << Shown("LabGiri").toStdString();
  EXPECT_TRUE(Shown("LabGiri").endsWith(" " + rpmUnit));
  EXPECT_NE(Shown("LabTemp"), "n.d.");
  EXPECT_GT(ActivePage().liveTicks, 0) << "the active page ticks with the bar";

  link_->SetLinkParamA(2);      // attempts: a silent unit is given up quickly
  link_->SetLinkParamB(100);    // reply time-out, ms
  link_->SetLinkParamC(0, 50);  // settle time and probe time-out, ms
  server_->Freeze();
  Ticks(2);
  for (const char* reading : {"LabGiri", "LabApMot", "LabLambda", "LabTemp", "LabPressione"})
    EXPECT_EQ(Shown(reading), "n.d.") << reading;

  // Still usable: the keys work and Escape closes.
  ActivePage().Edit->setFocus();
  Key(Qt::Key_PageDown);
  EXPECT_EQ(window_->ActiveTab(), ConfigTab::Lambda);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(ConfigWindowTest, EnterWritesTheFieldToTheUnitAndTabDiscards) {
  Open({});
  ASSERT_TRUE(window_);
  ValuePage& page = ActivePage();
  const int before = UnitValue(datastore::kParamChangeOverDelay);
  const int wanted = before == 42 ? 43 : 42;
  page.Edit->setFocus();
  EXPECT_TRUE(window_->LabelLimite->isVisible());
  EXPECT_EQ(window_->LabelLimite->text(), "(0;250)");
  EXPECT_EQ(window_->LabelLimite->parentWidget(), &page);

  page.Edit->selectAll();
  QTest::keyClicks(page.Edit, "77");
  QTest::keyClick(page.Edit, Qt::Key_Tab);
  EXPECT_EQ(UnitValue(datastore::kParamChangeOverDelay), before) << "leaving writes nothing";
  EXPECT_FALSE(window_->LabelLimite->isVisible());

  page.Edit->setFocus();
  page.Edit->selectAll();
  QTest::keyClicks(page.Edit, QString::number(wanted));
  QTest::keyClick(page.Edit, Qt::Key_Return);
  EXPECT_EQ(UnitValue(datastore::kParamChangeOverDelay), wanted);
  EXPECT_EQ(page.Edit->text(), QString::number(wanted));

  // Enter on a check box toggles it, as a click does.
  page.Box->setFocus();
  const bool checked = page.Box->isChecked();
  QTest::keyClick(page.Box, Qt::Key_Return);
  EXPECT_NE(page.Box->isChecked(), checked);
}

TEST_F(ConfigWindowTest, RefusedWriteShowsTheValueTheStoreStillHolds) {
  Open({"--refuse-writes", QString::number(datastore::kParamChangeOverDelay)});
  ASSERT_TRUE(window_);
  ValuePage& page = ActivePage();
  const int before = UnitValue(datastore::kParamChangeOverDelay);
  page.Edit->setFocus();
  page.Edit->selectAll();
  QTest::keyClicks(page.Edit, QString::number(before == 42 ? 43 : 42));
  QTest::keyClick(page.Edit, Qt::Key_Return);
  EXPECT_EQ(UnitValue(datastore::kParamChangeOverDelay), before);
  EXPECT_EQ(page.Edit->text(), QString::number(before));
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty()) << "no box for a refused value";
}

TEST_F(ConfigWindowTest, ResetRunsTheMainWindowsResetThenTheChangeOverShowStep) {
  Open({});
  ASSERT_TRUE(window_);
  window_->SelectTab(ConfigTab::Lambda);
  const int steps = pages_[0]->showSteps;
  QTest::mouseClick(window_->LabelReset, Qt::LeftButton);
  EXPECT_EQ(resets_, 1);
  EXPECT_EQ(pages_[0]->showSteps, steps + 1);
  window_->ButtonReset->click();
  EXPECT_EQ(resets_, 2);
  EXPECT_EQ(data_->LiveCode(), TFormConfig::kLiveCode) << "the refresh stays the window's";
  EXPECT_FALSE(data_->TimerIO.isActive());
  EXPECT_TRUE(window_->Refresh().Started());
}

// Run once more by CTest on a 1024-pixel-wide offscreen screen (vehicle_windows_at_1024).
TEST_F(ConfigWindowTest, ScalesToTheScreenWidth) {
  Open({});
  ASSERT_TRUE(window_);
  const int width = QGuiApplication::primaryScreen()->geometry().width();
  EXPECT_EQ(window_->PageControl->font().pointSize(), width * 10 / 800);
  EXPECT_EQ(window_->minimumWidth(), std::min(width, width * 808 / 800));
  EXPECT_EQ(window_->PanelBarra->height(), static_cast<int>(std::lround(75.0 * width / 800)));
  EXPECT_EQ(window_->PageControl->width(), 100 * width / 800);
  if (width == 1024) {
    EXPECT_EQ(window_->PageControl->font().pointSize(), 12);
  }
  for (ValuePage* page : pages_) EXPECT_EQ(page->translations, 1);
}

// The tool's own pages in the window: an edit of "Cambio GAS" writes through the window's generic
// handler, and a new probe type on "Lambda" brings its emulation defaults into the unit on the
// window's next live tick, not before.
TEST_F(ConfigWindowTest, ToolPagesWriteThroughTheWindowAndProbeDefaultsFollowOnTheNextTick) {
  realPages_ = true;
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  auto* cambio = dynamic_cast<CambioGasPage*>(window_->Page(ConfigTab::ChangeOver));
  auto* lambda = dynamic_cast<LambdaPage*>(window_->Page(ConfigTab::Lambda));
  ASSERT_TRUE(cambio != nullptr && lambda != nullptr);

  cambio->EditRitMin->setFocus();
  cambio->EditRitMin->selectAll();
  QTest::keyClicks(cambio->EditRitMin, QStringLiteral("42"));
  Key(Qt::Key_Return);
  EXPECT_EQ(UnitValue(datastore::kParamChangeOverDelay), 42);

  Key(Qt::Key_F2);
  ASSERT_EQ(window_->ActiveTab(), ConfigTab::Lambda);
  // A second bank switches the advanced injection sequence off in the unit.
  data_->SetPetrolOption(true);
  ASSERT_NE(data_->GetPetrolOption(), 0);
  Pick(lambda->ComboNumeroSonde, 1);
  EXPECT_EQ(data_->GetProbeCount(), 2);
  EXPECT_EQ(data_->GetPetrolOption(), 0);
  EXPECT_EQ(
      dialogs_.MessageTexts().count(data_->Translator.GetStringCP(kTextSequenceRestored, nullptr)),
      1)
      << "the petrol tab switched it off";

  constexpr int kProbe08To16 = 3;  // "0.8 - 1.6 Volt": threshold 1.35 V
  ASSERT_NE(lambda->ComboTipoLambda->currentIndex(), kProbe08To16);
  const double thresholdBefore = data_->GetValue(datastore::kParamLambdaThreshold);
  Pick(lambda->ComboTipoLambda, kProbe08To16);
  EXPECT_EQ(data_->GetValue(datastore::kParamLambdaThreshold), thresholdBefore)
      << "not before the next tick";
  window_->Refresh().Tick();
  EXPECT_NEAR(data_->GetValue(datastore::kParamLambdaThreshold), 1.35, 0.01);
}

// A probe type changed just before closing used to leave its defaults pending: the first tick
// of the next showing wrote them, perhaps into another unit. They reach the unit the type was
// changed in before the window closes, and the next showing writes nothing.
TEST_F(ConfigWindowTest, ProbeDefaultsPendingAtClosingGoToTheUnitBeforeTheWindowCloses) {
  realPages_ = true;
  Open({"--log-changes"});
  ASSERT_FALSE(HasFatalFailure());
  auto* lambda = dynamic_cast<LambdaPage*>(window_->Page(ConfigTab::Lambda));
  ASSERT_TRUE(lambda != nullptr);
  Key(Qt::Key_F2);
  constexpr int kProbe08To16 = 3;  // "0.8 - 1.6 Volt": threshold 1.35 V
  ASSERT_NE(lambda->ComboTipoLambda->currentIndex(), kProbe08To16);
  Pick(lambda->ComboTipoLambda, kProbe08To16);
  Key(Qt::Key_Escape);
  ASSERT_FALSE(window_->isVisible());
  EXPECT_EQ(UnitValue(datastore::kParamLambdaThreshold),
            data_->Image().Get(datastore::kParamLambdaThreshold));
  EXPECT_NEAR(data_->GetValue(datastore::kParamLambdaThreshold), 1.35, 0.01);

  server_->TakeChanges();
  Show();
  ASSERT_FALSE(HasFatalFailure());
  window_->Refresh().Tick();
  window_->Refresh().Tick();
  EXPECT_EQ(server_->TakeChanges(), QStringList{}) << "the next showing writes nothing";
}

// Enter on a control that does not take it (a radio button, after F7) used to press the reset
// button, the dialog's automatic default button: the question came with Yes as default and a
// second Enter reset the unit to its base parameters.
TEST_F(ConfigWindowTest, EnterOnAControlThatDoesNotTakeItPressesNoButton) {
  realPages_ = true;
  Open({"--log-changes"});
  ASSERT_FALSE(HasFatalFailure());
  auto* petrol = dynamic_cast<GasBenzinaPage*>(window_->Page(ConfigTab::Petrol));
  ASSERT_TRUE(petrol != nullptr);
  Key(Qt::Key_F7);
  ASSERT_EQ(window_->ActiveTab(), ConfigTab::Petrol);
  petrol->RadioGas->setFocus();
  server_->TakeChanges();
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);
  EXPECT_EQ(resets_, 0);
  EXPECT_TRUE(dialogs_.History().empty());
  EXPECT_EQ(server_->TakeChanges(), QStringList{});
  // The button still answers its own keys when it has the focus.
  window_->ButtonReset->setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(resets_, 1);
}

// A value confirmed with the link closed used to change nothing and say nothing. The warning
// comes once for all the writes of one action (a strategy writes two values).
TEST_F(ConfigWindowTest, AValueConfirmedWithoutALinkSaysSoOnceAndSendsNothing) {
  realPages_ = true;
  Open({"--log-changes"});
  ASSERT_FALSE(HasFatalFailure());
  auto* cambio = dynamic_cast<CambioGasPage*>(window_->Page(ConfigTab::ChangeOver));
  auto* petrol = dynamic_cast<GasBenzinaPage*>(window_->Page(ConfigTab::Petrol));
  ASSERT_TRUE(cambio != nullptr && petrol != nullptr);
  const QString delay = cambio->EditRitMin->text();
  link_->Disconnect();
  server_->TakeChanges();
  const QString warning = NotConnectedWarning(data_->Translator);

  cambio->EditRitMin->setFocus();
  cambio->EditRitMin->selectAll();
  QTest::keyClicks(cambio->EditRitMin, QStringLiteral("77"));
  Key(Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs_.MessageTexts(), QStringList{warning});
  EXPECT_EQ(dialogs_.History().back().icon, MessageIcon::Error);
  EXPECT_EQ(cambio->EditRitMin->text(), delay);

  Key(Qt::Key_F7);
  QTest::mouseClick(petrol->RadioBenzinaAltiGiri, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs_.MessageTexts(), (QStringList{warning, warning}));
  EXPECT_EQ(server_->TakeChanges(), QStringList{});
}

// The limit hint shows beside the value edits but the emulation levels and the carburation
// zones; it used to cover the unit of a narrow field, and it stays within the page.
TEST_F(ConfigWindowTest, TheLimitHintLeavesOutLevelsAndZonesAndClearsTheUnit) {
  realPages_ = true;
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  auto* cambio = dynamic_cast<CambioGasPage*>(window_->Page(ConfigTab::ChangeOver));
  auto* emissions = dynamic_cast<EmissionsPage*>(window_->Page(ConfigTab::Emissions));
  auto* zones = dynamic_cast<AutoTarPage*>(window_->Page(ConfigTab::Carburation));
  ASSERT_TRUE(cambio != nullptr && emissions != nullptr && zones != nullptr);
  cambio->EditGiriCambio->setFocus();
  ASSERT_TRUE(window_->LabelLimite->isVisible());
  EXPECT_EQ(window_->LabelLimite->text(), "(800;3000)");
  const QRect hint = window_->LabelLimite->geometry();
  EXPECT_FALSE(hint.intersects(cambio->LabelRpm1->geometry()));
  EXPECT_TRUE(cambio->rect().contains(hint)) << "on the page, not cut by its edge";

  Key(Qt::Key_F3);
  emissions->EditLivEmulAlto->setFocus();
  EXPECT_FALSE(window_->LabelLimite->isVisible());
  Key(Qt::Key_F8);
  zones->ZoneEdits[0]->setFocus();
  EXPECT_FALSE(window_->LabelLimite->isVisible());
}

// The limit hint never covers another control, on every tab and in every language: the four
// level references stand in a row with little room between them, and the hint of one used to
// cover the next. CTest runs it again on a 1280 x 1024 screen (vehicle_windows_at_1280).
TEST_F(ConfigWindowTest, TheLimitHintCoversNoOtherControlInAnyLanguage) {
  realPages_ = true;
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  auto* level = dynamic_cast<LivelloGasPage*>(window_->Page(ConfigTab::LevelSensor));
  ASSERT_TRUE(level != nullptr);
  Key(Qt::Key_F4);
  Pick(level->ComboSensore, 2);  // "Non standard": the references show
  ASSERT_TRUE(level->GroupRifSensore->isVisible());
  // The closed list hands the activation back to the window only on the next events.
  QApplication::processEvents();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  TTranslator& translator = data_->Translator;
  translator.SetDllName(QStringLiteral(ECU_BIN_DIR "/libLanguages.so"));
  ASSERT_TRUE(translator.LoadLanguageLibrary());
  ASSERT_EQ(translator.LanguageCount(), 5);
  bool levelHintShown = false;
  for (int language = 0; language < translator.LanguageCount(); ++language) {
    translator.SetLinguaCorrente(language);
    window_->TranslateTexts();
    for (int tab = 0; tab < vehicle::kConfigTabCount; ++tab) {
      ASSERT_TRUE(window_->SelectTab(static_cast<ConfigTab>(tab)));
      QApplication::processEvents();  // the page's layout after the new texts
      for (TNumericEdit* edit :
           window_->Page(static_cast<ConfigTab>(tab))->findChildren<TNumericEdit*>()) {
        if (!CanControlTakeFocus(edit)) continue;
        edit->setFocus(Qt::TabFocusReason);
        if (!window_->LabelLimite->isVisible()) continue;
        levelHintShown |= edit == level->EditLivello[1];
        const QRect hint = window_->LabelLimite->geometry();
        const QString where =
            QStringLiteral("language %1, %2").arg(language).arg(edit->objectName());
        EXPECT_TRUE(edit->parentWidget()->rect().contains(hint)) << where.toStdString();
        for (const QWidget* other :
             edit->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (other == window_->LabelLimite || other == edit || !other->isVisible()) continue;
          EXPECT_FALSE(hint.intersects(other->geometry()))
              << where.toStdString() << " covers " << other->objectName().toStdString();
        }
      }
    }
  }
  EXPECT_TRUE(levelHintShown);
}

// Check boxes and radio buttons keep their indicator as large as their text on a wider screen,
// as the rest of the window grows (CTest runs it again at 1280 x 1024).
TEST_F(ConfigWindowTest, IndicatorsGrowWithTheirText) {
  realPages_ = true;
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  bool any = false;
  for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    if (!check && qobject_cast<QRadioButton*>(button) == nullptr) continue;
    any = true;
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
    EXPECT_GE(indicator.height(), QFontInfo(button->font()).pixelSize() * 4 / 5)
        << button->objectName().toStdString();
  }
  EXPECT_TRUE(any);
}

// Opened from the main window, whose style sheet passes no font on to the controls inside: the
// limit hint reads in the fields' own type and the menu in the window's, both grown with the
// window on a wider screen (CTest runs it again at 1280 x 1024). The hint used to come out in
// the small default type.
TEST_F(ConfigWindowTest, UnderTheMainWindowsStyleSheetHintAndMenuTakeTheWindowsType) {
  realPages_ = true;
  owner_ = std::make_unique<QMainWindow>();
  owner_->setStyleSheet(QStringLiteral("QMainWindow { background-color: #a6caf0; }"));
  Open({});
  ASSERT_FALSE(HasFatalFailure());
  auto* cambio = dynamic_cast<CambioGasPage*>(window_->Page(ConfigTab::ChangeOver));
  ASSERT_TRUE(cambio != nullptr);
  cambio->EditGiriCambio->setFocus();
  ASSERT_TRUE(window_->LabelLimite->isVisible());
  const QFontInfo field(cambio->EditGiriCambio->font());
  const QFontInfo hint(window_->LabelLimite->font());
  EXPECT_EQ(hint.pixelSize(), field.pixelSize());
  EXPECT_EQ(hint.bold(), field.bold());
  EXPECT_EQ(window_->LabelLimite->palette().color(QPalette::WindowText),
            cambio->LabelGiriCambio->palette().color(QPalette::WindowText));
  const QMenuBar* menu = window_->findChild<QMenuBar*>();
  ASSERT_TRUE(menu != nullptr);
  EXPECT_EQ(QFontInfo(menu->font()).pixelSize(), QFontInfo(window_->font()).pixelSize());
}

}  // namespace
