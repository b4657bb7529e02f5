// Tabs "Livello GAS" and "Gas/benzina" offscreen against ecusim with the real communication
// library: lists, boxes, radio buttons and the threshold button driven with real keys, and what
// the unit holds afterwards read back from it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PageDriving.h"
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
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/pages/GasBenzinaPage.h"
#include "vehicle/pages/LivelloGasPage.h"

namespace {

using namespace datastore;

constexpr int kPetrolAtIdle = 20;
constexpr int kRearValveWire = 11;

// Fixture that starts ecusim through EcusimStoreFixture, shows both pages side by side in one
// offscreen window and reads back over link_ what the unit holds; each test calls Open before
// touching a page.
class LevelPetrolPagesTest : public EcusimStoreFixture {
 protected:
  LevelPetrolPagesTest() : EcusimStoreFixture(clock_) {}

  // Starts the unit with the given command-line arguments, builds both pages on one TestPageHost
  // carrying the feature map, and runs ShowStep on each so they load from the store; an ASSERT
  // here returns only from Open, which is why every test checks HasFatalFailure right after it.
  void Open(const QStringList& arguments = {},
            std::map<std::vector<unsigned>, bool> features = {}) {
    StartWithConfiguration(arguments);
    // If the fixture could not start, level_ and petrol_ stay null and the test's own
    // HasFatalFailure check ends it before any page is used.
    if (HasFatalFailure()) return;
    data_->TimerIO.stop();  // the window stops the store's refresh while it is open
    host_ = std::make_unique<TestPageHost>(
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, base_);
    // The features are in place before either page is constructed.
    host_->features = std::move(features);
    level_ = new LivelloGasPage(*host_);
    petrol_ = new GasBenzinaPage(*host_);
    window_ = pagetest::ShowSideBySide({level_, petrol_});
    ASSERT_FALSE(HasFailure());
    // ShowStep runs once the window is shown; tests call it again whenever they change the store
    // behind a page so the page reads the new values.
    level_->ShowStep();
    petrol_->ShowStep();
  }
  // The window goes first, then host_, which the pages were built with, and only then the fixture
  // that owns the unit and the store.
  void TearDown() override {
    window_.reset();
    host_.reset();
    EcusimStoreFixture::TearDown();
  }

  // Reads the value from the unit itself over link_, not from the store; the default index -1 is
  // what the tests use for parameters read without an element.
  std::int32_t Unit(int parameter, int index = -1) {
    return pagetest::UnitValue(*link_, parameter, index);
  }
  // Row 1 of the injection sequence: the output of each slot.
  using Masks = std::array<std::int32_t, 8>;
  // Every slot is set to -1 first, so a failed read shows as -1 throughout instead of zeros that
  // would look like unused slots.
  Masks UnitMasks() {
    Masks masks{};
    masks.fill(-1);
    EXPECT_TRUE(link_->ReadElement(VectorCode(kParamSequence, 8), masks.data(), 1, sizeof masks));
    return masks;
  }
  // The unit's option words are the store's: every option the store reports, the unit holds.
  void ExpectUnitOptionsAsStored() {
    // Both option words are compared, so an option that reached the store but not the unit, or the
    // reverse, fails here.
    for (int word = 0; word < 2; ++word)
      EXPECT_EQ(Unit(kParamOptionWords, word), data_->Image().Get(kParamOptionWords, word));
  }
  QString Text(int id) { return data_->Translator.GetStringCP(id); }
  // isVisibleTo the window counts a control hidden by its page as not shown, whatever the window's
  // own state.
  bool Shown(const QWidget* control) const { return control->isVisibleTo(window_.get()); }

  // Space on a focused radio button or check box toggles it as a user's key would, so the page's
  // ordinary toggle handling runs.
  static void Press(QWidget* control, Qt::Key key) {
    control->setFocus();
    QTest::keyClick(control, key);
  }
  // selectAll makes the typed keys replace the whole value; without it they would be appended to
  // the digits already in the edit.
  static void Type(TNumericEdit* edit, const QString& keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
  }
  // Puts a live record on the host with the engine at 820 rpm and the given status bits; the
  // sequence tests use it to put the engine on gas or petrol with the sequence recognised.
  void EngineIdling(int status) {
    liverecord::LiveValues live;
    live.rpm = 820;
    live.status = status;
    host_->live = live;
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  ConfigBaseLibrary base_;
  std::unique_ptr<TestPageHost> host_;
  std::unique_ptr<QWidget> window_;
  LivelloGasPage* level_ = nullptr;
  GasBenzinaPage* petrol_ = nullptr;
};

// Each idle strategy writes its speed to element 0 and sets the petrol-at-idle option only for
// Benzina: Rientro and Benzina give 1100 rpm with the edit shown, Gas gives 0 with it hidden.
TEST_F(LevelPetrolPagesTest, StrategyRadiosWriteTheirSettingsToTheUnit) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  // Gas must start checked so that pressing Rientro first is a real change.
  ASSERT_TRUE(petrol_->RadioGas->isChecked());
  struct Case {
    QRadioButton* radio;
    bool petrolAtIdle;
    int idleRpm;
  } const idle[] = {
      {petrol_->RadioRientro, false, 1100},
      {petrol_->RadioBenzina, true, 1100},
      {petrol_->RadioGas, false, 0},
  };
  for (const Case& c : idle) {
    Press(c.radio, Qt::Key_Space);
    const std::string name = c.radio->objectName().toStdString();
    EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 0), c.idleRpm) << name;
    EXPECT_EQ(data_->GetOption(kPetrolAtIdle), c.petrolAtIdle ? 1 : 0) << name;
    ExpectUnitOptionsAsStored();
    EXPECT_EQ(petrol_->EditGiriMinimoPerBenzina->GetInt(), c.idleRpm);
    EXPECT_EQ(Shown(petrol_->EditGiriMinimoPerBenzina), c.idleRpm != 0) << name;
  }

  // The high-speed strategies write element 1 of the speeds and element 3 of the times: Benzina
  // alti giri gives 4500 rpm and 15 ms, Gas alti giri 8500 rpm and 30 ms with the speed edit
  // hidden.
  Press(petrol_->RadioBenzinaAltiGiri, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 1), 4500);
  // The time is compared raw against the store's image and then in ms, so both the write and its
  // scaling are checked.
  EXPECT_EQ(Unit(kParamPetrolStrategyTimes, 3), data_->Image().Get(kParamPetrolStrategyTimes, 3));
  EXPECT_NEAR(data_->GetVectorValue(kParamPetrolStrategyTimes, 3), 15, 0.01);
  EXPECT_TRUE(Shown(petrol_->EditTempoBenzina3));
  // The technician may then change the speed; Enter writes it.
  Type(petrol_->EditGiriPerBenzina, "5200");
  QTest::keyClick(petrol_->EditGiriPerBenzina, Qt::Key_Return);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 1), 5200);
  Press(petrol_->RadioGasAltiGiri, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 1), 8500);
  EXPECT_NEAR(data_->GetVectorValue(kParamPetrolStrategyTimes, 3), 30, 0.01);
  EXPECT_FALSE(Shown(petrol_->EditGiriPerBenzina));
}

// Clicking the selected strategy again used to write its defaults over the technician's values
// (a custom 5200 rpm became 4500 rpm and 15 ms).
TEST_F(LevelPetrolPagesTest, ClickingTheSelectedStrategyAgainKeepsItsValues) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  // The values go into the store and ShowStep reads them back, so the radios start on the
  // strategies these values imply.
  data_->SetVectorValue(kParamPetrolStrategyRpm, 0, 1300);  // "Rientro a benzina" at 1300 rpm
  data_->SetVectorValue(kParamPetrolStrategyRpm, 1, 5200);  // "Benzina" from 5200 rpm, 18 ms
  data_->SetVectorValue(kParamPetrolStrategyTimes, 3, 18);
  petrol_->ShowStep();
  ASSERT_TRUE(petrol_->RadioRientro->isChecked());
  ASSERT_TRUE(petrol_->RadioBenzinaAltiGiri->isChecked());
  // Raw time held before the clicks; it must be the same afterwards.
  const std::int32_t time = Unit(kParamPetrolStrategyTimes, 3);
  // Clicks on radios already checked: the test passes only if 1300 rpm, 5200 rpm and the time all
  // survive.
  QTest::mouseClick(petrol_->RadioRientro, Qt::LeftButton);
  QTest::mouseClick(petrol_->RadioBenzinaAltiGiri, Qt::LeftButton);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 0), 1300);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 1), 5200);
  EXPECT_EQ(Unit(kParamPetrolStrategyTimes, 3), time);
  EXPECT_EQ(petrol_->EditGiriPerBenzina->GetInt(), 5200);
  // A new choice is written.
  QTest::mouseClick(petrol_->RadioBenzina, Qt::LeftButton);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 0), 1100);
  EXPECT_EQ(data_->GetOption(kPetrolAtIdle), 1);
}

// A strategy the unit refuses does not stay selected: the buttons show what it holds.
TEST_F(LevelPetrolPagesTest, ARefusedStrategyLeavesTheOneTheUnitHoldsSelected) {
  // The unit refuses the writes named in the arguments; the pressed strategy must fall back to the
  // one still held, with its speed unchanged and its edit hidden.
  Open({"--refuse-writes", "672,673"});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(petrol_->RadioGasAltiGiri->isChecked());
  const std::int32_t rpm = Unit(kParamPetrolStrategyRpm, 1);
  Press(petrol_->RadioBenzinaAltiGiri, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 1), rpm);
  EXPECT_TRUE(petrol_->RadioGasAltiGiri->isChecked());
  EXPECT_FALSE(Shown(petrol_->EditGiriPerBenzina));
}

// Option 20 with an idle speed of 0 selects Rientro, and 8500 rpm with 20 ms selects Benzina alti
// giri; the checks afterwards show the unit's speed and the option left as they were.
TEST_F(LevelPetrolPagesTest, ShowingTheTabReadsTheStrategiesAndWritesNothing) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  data_->SetOption(kPetrolAtIdle, true);
  data_->SetVectorValue(kParamPetrolStrategyRpm, 0, 0);
  data_->SetVectorValue(kParamPetrolStrategyRpm, 1, 8500);
  data_->SetVectorValue(kParamPetrolStrategyTimes, 3, 20);
  petrol_->ShowStep();
  EXPECT_TRUE(petrol_->RadioRientro->isChecked()) << "option 20 without an idle speed";
  EXPECT_TRUE(petrol_->RadioBenzinaAltiGiri->isChecked()) << "20 ms is below the gas time";
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 0), 0);
  EXPECT_EQ(data_->GetOption(kPetrolAtIdle), 1);
  EXPECT_TRUE(petrol_->RadioGas->isEnabled());
}

// A unit below hardware level 2 runs the gas strategies: showing the tab writes them to it.
TEST_F(LevelPetrolPagesTest, OldHardwareGetsTheGasStrategiesAndNoChoice) {
  // Hardware level 1: ShowStep replaces the store's strategies with 0 and 8500 rpm, clears the
  // option and disables all five radios.
  Open({"--hardware-level", "1"});
  ASSERT_FALSE(HasFatalFailure());
  data_->SetOption(kPetrolAtIdle, true);
  data_->SetVectorValue(kParamPetrolStrategyRpm, 0, 1100);
  data_->SetVectorValue(kParamPetrolStrategyRpm, 1, 4500);
  petrol_->ShowStep();
  EXPECT_TRUE(petrol_->RadioGas->isChecked());
  EXPECT_TRUE(petrol_->RadioGasAltiGiri->isChecked());
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 0), 0);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 1), 8500);
  EXPECT_EQ(data_->GetOption(kPetrolAtIdle), 0);
  ExpectUnitOptionsAsStored();
  for (QRadioButton* radio : {petrol_->RadioGas, petrol_->RadioRientro, petrol_->RadioBenzina,
                              petrol_->RadioGasAltiGiri, petrol_->RadioBenzinaAltiGiri})
    EXPECT_FALSE(radio->isEnabled()) << radio->objectName().toStdString();
}

// On gas with the sequence recognised, learning is refused with an error, the box and the petrol
// option stay clear, and longOperationDepth back at 0 shows no long operation is left open.
TEST_F(LevelPetrolPagesTest, SequenceRefusedOnGasLeavesThePetrolOptionClear) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  EngineIdling(liverecord::kOnGasBit | liverecord::kSequenceRecognisedBit);
  Press(petrol_->CheckModificaSequenza2, Qt::Key_Space);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextSequenceNeedsPetrolIdle)});
  EXPECT_EQ(dialogs_.History().back().icon, MessageIcon::Error);
  EXPECT_FALSE(petrol_->CheckModificaSequenza2->isChecked());
  EXPECT_EQ(data_->GetPetrolOption(), 0);
  ExpectUnitOptionsAsStored();
  EXPECT_TRUE(petrol_->RadioGas->isEnabled());
  EXPECT_EQ(host_->longOperationDepth, 0);
}

TEST_F(LevelPetrolPagesTest, SequenceLearntOnPetrolAtIdleIsShiftedInTheUnit) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  // A high-speed strategy on gas from 9000 rpm: learning keeps it (it used to become 8500).
  data_->SetVectorValue(kParamPetrolStrategyRpm, 1, 9000);
  petrol_->ShowStep();
  ASSERT_TRUE(petrol_->RadioGasAltiGiri->isChecked());
  // Benzina first, so the test shows learning replaces it: afterwards Gas is checked with idle
  // speed 0 while the 9000 rpm stays.
  Press(petrol_->RadioBenzina, Qt::Key_Space);
  ASSERT_EQ(Unit(kParamPetrolStrategyRpm, 0), 1100);
  // Sequence recognised without the on-gas bit, so learning goes ahead.
  EngineIdling(liverecord::kSequenceRecognisedBit);
  Press(petrol_->CheckModificaSequenza2, Qt::Key_Space);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextSequenceAdvanced)});
  EXPECT_TRUE(petrol_->CheckModificaSequenza2->isChecked());
  EXPECT_EQ(data_->GetPetrolOption(), 1);
  ExpectUnitOptionsAsStored();
  // Four cylinders on one bank: each injector takes the output of the next one in the order.
  EXPECT_EQ(UnitMasks(), (Masks{2, 4, 8, 1, 0, 0, 0, 0}));
  // The petrol strategies do not go with it.
  EXPECT_TRUE(petrol_->RadioGas->isChecked());
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 0), 0);
  EXPECT_EQ(Unit(kParamPetrolStrategyRpm, 1), 9000);
  EXPECT_FALSE(petrol_->RadioBenzina->isEnabled());

  // Switched off: the standard sequence again.
  dialogs_.Clear();
  // Pressing the box again restores {1, 2, 4, 8}, each slot back on its own output, and re-enables
  // Benzina.
  Press(petrol_->CheckModificaSequenza2, Qt::Key_Space);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextSequenceRestored)});
  EXPECT_EQ(data_->GetPetrolOption(), 0);
  ExpectUnitOptionsAsStored();
  EXPECT_EQ(UnitMasks(), (Masks{1, 2, 4, 8, 0, 0, 0, 0}));
  EXPECT_TRUE(petrol_->RadioBenzina->isEnabled());
}

// The unit is told not to hold what the arguments name, so learning fails with code -2 appended to
// the message and the box and option left clear.
TEST_F(LevelPetrolPagesTest, SequenceThatCannotBeReadIsUndone) {
  Open({"--not-held", "14"});
  ASSERT_FALSE(HasFatalFailure());
  EngineIdling(liverecord::kSequenceRecognisedBit);
  Press(petrol_->CheckModificaSequenza2, Qt::Key_Space);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextSequenceLearnFailed) + " -2"});
  EXPECT_FALSE(petrol_->CheckModificaSequenza2->isChecked());
  EXPECT_EQ(data_->GetPetrolOption(), 0);
  ExpectUnitOptionsAsStored();
}

// Type 4 for Non standard shows the threshold group; the four values must strictly rise, so 20,
// 60, 60, 120 is refused with nothing written and 20, 60, 90, 120 is accepted.
TEST_F(LevelPetrolPagesTest, ThresholdsOutOfOrderWriteNothing) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Shown(level_->GroupRifSensore)) << "DUZ has standard thresholds";
  pagetest::Pick(level_->ComboSensore, 2);  // "Non standard"
  EXPECT_EQ(Unit(kParamLevelType), 4);
  ASSERT_TRUE(Shown(level_->GroupRifSensore));
  // Unit values before the refused entry, to show it writes none of the four.
  const std::array<std::int32_t, 4> before = {
      Unit(kParamLevelThresholds, 0), Unit(kParamLevelThresholds, 1),
      Unit(kParamLevelThresholds, 2), Unit(kParamLevelThresholds, 3)};
  // Types all four edits, then clicks Accetta, where these tests expect the order to be judged.
  const auto enter = [this](std::array<const char*, 4> values) {
    for (int i = 0; i < 4; ++i) Type(level_->EditLivello[i], values[static_cast<std::size_t>(i)]);
    QTest::mouseClick(level_->ButtonAccetta, Qt::LeftButton);
  };
  enter({"20", "60", "60", "120"});
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextLevelReferencesOutOfOrder)});
  EXPECT_EQ(dialogs_.History().back().icon, MessageIcon::Error);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Unit(kParamLevelThresholds, i), before[static_cast<std::size_t>(i)]) << i;

  dialogs_.Clear();
  enter({"20", "60", "90", "120"});
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
  EXPECT_EQ(Unit(kParamLevelThresholds, 2), 90);

  // Inverted: the thresholds must fall, and the unit holds 255 minus each.
  pagetest::Pick(level_->ComboSensore, 3);
  EXPECT_EQ(Unit(kParamLevelType), 131);
  enter({"20", "60", "90", "120"});
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextLevelReferencesOutOfOrder)});
  dialogs_.Clear();
  enter({"200", "150", "100", "50"});
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
  EXPECT_EQ(Unit(kParamLevelThresholds, 0), 55);
  EXPECT_EQ(Unit(kParamLevelThresholds, 3), 205);
}

// A time of 255 reads as return to petrol off, so the box starts clear and its edit hidden;
// ticking writes 0 while no time has been kept, unticking writes 255, and ticking again brings
// back the 3 typed before.
TEST_F(LevelPetrolPagesTest, ReturnToPetrolKeepsItsTimeWhileOff) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->SetValue(kParamReturnToPetrolTime, 255), 1);
  level_->ShowStep();
  ASSERT_FALSE(level_->CheckRitornoBenzina->isChecked());
  EXPECT_FALSE(Shown(level_->EditRitornoBenzina));

  Press(level_->CheckRitornoBenzina, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamReturnToPetrolTime), 0) << "nothing kept yet";
  ASSERT_TRUE(Shown(level_->EditRitornoBenzina));
  Type(level_->EditRitornoBenzina, "3");
  QTest::keyClick(level_->EditRitornoBenzina, Qt::Key_Return);
  EXPECT_EQ(Unit(kParamReturnToPetrolTime), 3);

  Press(level_->CheckRitornoBenzina, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamReturnToPetrolTime), 255);
  EXPECT_FALSE(Shown(level_->EditRitornoBenzina));
  Press(level_->CheckRitornoBenzina, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamReturnToPetrolTime), 3);
  EXPECT_EQ(level_->EditRitornoBenzina->GetInt(), 3);

  // A gas-only installation has no return to petrol.
  level_->ReturnToPetrolShown(false);
  EXPECT_FALSE(Shown(level_->CheckRitornoBenzina));
  EXPECT_FALSE(Shown(level_->EditRitornoBenzina));
}

// Picking a MAP sensor writes four of its parameters and swaps options 13 and 14; the valve box
// sets option 19 and shows a warning.
TEST_F(LevelPetrolPagesTest, ListsAndBoxesReachTheUnit) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  pagetest::Pick(level_->ComboSensoreMap, 1);  // ZUD025
  EXPECT_EQ(Unit(kParamMapSensor, 4), 35);
  EXPECT_EQ(Unit(kParamMapSensor, 5), 826);
  EXPECT_EQ(Unit(kParamMapSensor, 2), 100);
  EXPECT_EQ(Unit(kParamMapSensor, 3), 500);
  EXPECT_EQ(data_->GetOption(13), 1);
  EXPECT_EQ(data_->GetOption(14), 0);
  ExpectUnitOptionsAsStored();
  pagetest::Pick(level_->ComboSensoreMap, 0);  // RIZ013
  EXPECT_EQ(Unit(kParamMapSensor, 4), -108);
  EXPECT_EQ(data_->GetOption(13), 0);
  EXPECT_EQ(data_->GetOption(14), 1);

  Press(level_->CheckElettrovalvole, Qt::Key_Space);
  EXPECT_EQ(data_->GetOption(19), 1);
  ExpectUnitOptionsAsStored();
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextEarlyValvesWarning)});

  // The rear valve's wire: only where option 11 allows it, as bit 2 of diagnosis table 2.
  EXPECT_FALSE(level_->CheckPosteriore->isEnabled());
  data_->SetOption(kRearValveWire, true);
  level_->ShowStep();
  ASSERT_TRUE(level_->CheckPosteriore->isEnabled());
  // The starting word is kept so the toggles are shown to change bit 2 alone: if it held 17, on
  // gives 21 and off 17 again.
  const std::int32_t counter = Unit(kParamDiagTable2, 0);
  Press(level_->CheckPosteriore, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamDiagTable2, 0), counter | 4);
  Press(level_->CheckPosteriore, Qt::Key_Space);
  EXPECT_EQ(Unit(kParamDiagTable2, 0), counter & ~4);
}

TEST_F(LevelPetrolPagesTest, ModelFiftyListsEveryLevelTypeAndTheSwitchType) {
  // Model 50 with one feature on: the MAP list hides, the switch list shows and the level list has
  // five entries, where index 2 writes type 0 without thresholds and index 4 type 131 with them.
  Open({"--model", "50"}, {{{4096}, true}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Shown(level_->ComboSensoreMap));
  ASSERT_TRUE(Shown(level_->ComboCommutatore));
  ASSERT_EQ(level_->ComboSensore->count(), 5);
  pagetest::Pick(level_->ComboSensore, 2);  // "Solo riserva", type 2
  EXPECT_EQ(Unit(kParamLevelType), 0);
  EXPECT_FALSE(Shown(level_->GroupRifSensore));
  pagetest::Pick(level_->ComboSensore, 4);
  EXPECT_EQ(Unit(kParamLevelType), 131);
  EXPECT_TRUE(Shown(level_->GroupRifSensore));
  pagetest::Pick(level_->ComboCommutatore, 1);  // push-button only
  EXPECT_EQ(data_->GetOption(17), 1);
  ExpectUnitOptionsAsStored();
}

// A type the list does not know (7) keeps the list where it was; it has thresholds of its own.
TEST_F(LevelPetrolPagesTest, UnknownLevelTypeKeepsTheListAndShowsTheThresholds) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(level_->ComboSensore->currentIndex(), 0);
  // Written to the unit and set directly in the store's image, so the page finds a type its list
  // has no entry for.
  ASSERT_TRUE(link_->Write(kParamLevelType, 66));  // position 7 of the unit's type table
  data_->Image().Set(kParamLevelType, 0, 66);
  level_->ShowStep();
  EXPECT_EQ(level_->ComboSensore->currentIndex(), 0);
  EXPECT_TRUE(Shown(level_->GroupRifSensore));
}

// Boxes the unit refuses used to stay as clicked; the sequence box even learnt and shifted the
// sequence in the unit and said it had succeeded while the petrol option stayed clear.
TEST_F(LevelPetrolPagesTest, RefusedBoxesShowWhatTheUnitHoldsAndDoNothingMore) {
  // With refused writes and a change log, each visible box must snap back, no message appear, the
  // sequence masks stay, and every logged change end in "-> 1", which the test counts as a refused
  // write.
  Open({"--refuse-writes", "515,62", "--log-changes"});
  ASSERT_FALSE(HasFatalFailure());
  EngineIdling(liverecord::kSequenceRecognisedBit);
  const Masks masks = UnitMasks();
  // Discards changes logged during start-up so only those made by the presses are checked.
  server_->TakeChanges();
  for (QCheckBox* box : {level_->CheckRitornoBenzina, level_->CheckElettrovalvole,
                         petrol_->CheckModificaSequenza2}) {
    // A box the user cannot see cannot be pressed, so it is skipped.
    if (!Shown(box)) continue;
    const bool held = box->isChecked();
    Press(box, Qt::Key_Space);
    EXPECT_EQ(box->isChecked(), held) << box->objectName().toStdString();
  }
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty()) << dialogs_.MessageTexts().join('|').toStdString();
  EXPECT_EQ(UnitMasks(), masks);
  for (const QString& change : server_->TakeChanges())
    EXPECT_TRUE(change.endsWith(QStringLiteral("-> 1")))
        << "only refused writes: " << change.toStdString();
}

}  // namespace
