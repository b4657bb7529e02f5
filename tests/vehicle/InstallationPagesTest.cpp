// The two installation tabs of the vehicle configuration window offscreen against ecusim with
// the real communication library and base configurations: values typed or picked reach the
// unit on Enter only, refused and lost writes show what the unit holds, the reloads ask first
// and write the new base configuration to the unit, and the keyboard walks every control.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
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
#include "persistence/ConfigurationTransfer.h"
#include "persistence/UnitRecords.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/pages/CambioGasPage.h"
#include "vehicle/pages/LambdaPage.h"
#include "windowkit/Attesa.h"

namespace {

using namespace datastore;

class InstallationPagesTest : public EcusimStoreFixture {
 protected:
  InstallationPagesTest() : EcusimStoreFixture(clock_) {}

  // ecusim restarts at once after a write; the program's waits run on the virtual clock.
  void Open(const QStringList& arguments = {},
            std::map<std::vector<unsigned>, bool> features = {}) {
    QFile configBase(QStringLiteral(ECU_BIN_DIR "/libConfigBase.so"));
    ASSERT_TRUE(configBase.open(QIODevice::ReadOnly));
    folder_.Write(QStringLiteral("libConfigBase.so"), configBase.readAll());
    StartWithConfiguration(QStringList{"--restart-ms", "0", "--restart-silence", "0"} + arguments);
    if (HasFatalFailure()) return;
    data_->TimerIO.stop();        // the window stops the store's refresh while it is open
    link_->SetLinkParamA(2);      // attempts
    link_->SetLinkParamB(200);    // reply time-out, ms
    link_->SetLinkParamC(0, 50);  // settle time and probe time-out, ms
    ASSERT_TRUE(base_.Bind());
    data_->SetConfigResources([this](int n, int kind) { return base_.ResourceBytes(n, kind); });
    host_ = std::make_unique<TestPageHost>(
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, base_);
    host_->features = std::move(features);
    cambio_ = new CambioGasPage(*host_);
    lambda_ = new LambdaPage(*host_);
    window_ = pagetest::ShowSideBySide({cambio_, lambda_});
    ASSERT_FALSE(HasFailure());
    cambio_->ShowStep();
    lambda_->ShowStep();
  }
  void TearDown() override {
    window_.reset();
    host_.reset();
    EcusimStoreFixture::TearDown();
  }

  // Both option words.
  std::array<std::int32_t, 2> UnitOptions() {
    return {Unit(kParamOptionWords, 0), Unit(kParamOptionWords, 1)};
  }
  std::array<std::int32_t, 2> StoreOptions() const {
    return {data_->Image().Get(kParamOptionWords, 0), data_->Image().Get(kParamOptionWords, 1)};
  }
  QString Text(int id) { return data_->Translator.GetStringCP(id); }

  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Press(Qt::Key key) { QTest::keyClick(Focused(), key); }
  // A reload's wait window takes the activation; the user comes back to the page.
  static void Activate(QWidget* control) { pagetest::Activate(control); }
  static void Retype(TNumericEdit* edit, const QString& keys) {
    Activate(edit);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
  }
  static void Pick(TKeyComboBox* list, int item) { pagetest::Pick(list, item); }
  static void PickText(TKeyComboBox* list, const QString& text) {
    const int item = list->findText(text, Qt::MatchExactly);
    ASSERT_GE(item, 0) << text.toStdString();
    Pick(list, item);
  }
  bool WaitWindowLeftOpen() const {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<TFormAttesa*>(top) != nullptr && top->isVisible()) return true;
    }
    return false;
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  ConfigBaseLibrary base_;
  std::unique_ptr<TestPageHost> host_;
  std::unique_ptr<QWidget> window_;
  CambioGasPage* cambio_ = nullptr;
  LambdaPage* lambda_ = nullptr;
};

TEST_F(InstallationPagesTest, ValueTypedWithEnterReachesTheUnitAndTabDiscards) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    TNumericEdit* edit;
    const char* typed;
    int parameter;
    std::int32_t raw;
  } const cases[] = {
      {cambio_->EditRitMin, "90", kParamChangeOverDelay, 90},
      {cambio_->EditSovrapposizione, "1", kParamOverlap, 50},  // fiftieths of a second
      {cambio_->EditGiriCambio, "2100", kParamChangeOver, 2100},
  };
  for (const Case& c : cases) {
    Retype(c.edit, c.typed);
    Press(Qt::Key_Return);
    EXPECT_EQ(Unit(c.parameter), c.raw) << c.edit->objectName().toStdString();
  }
  EXPECT_EQ(host_->genericResults, (std::vector<int>{1, 1, 1}));

  Retype(cambio_->EditRitMin, "120");
  Press(Qt::Key_Tab);
  EXPECT_EQ(Unit(kParamChangeOverDelay), 90);
  EXPECT_EQ(cambio_->EditRitMin->text(), "90");
  EXPECT_EQ(host_->genericResults.size(), 3u);
}

TEST_F(InstallationPagesTest, RefusedWriteShowsTheUnitsValue) {
  Open({"--refuse-writes", "17"});
  ASSERT_FALSE(HasFatalFailure());
  const std::int32_t before = Unit(kParamChangeOverDelay);
  Retype(cambio_->EditRitMin, QString::number(before + 30));
  Press(Qt::Key_Return);
  EXPECT_EQ(Unit(kParamChangeOverDelay), before);
  EXPECT_EQ(cambio_->EditRitMin->text(), QString::number(before));
  EXPECT_EQ(host_->genericResults, std::vector<int>{0});
}

TEST_F(InstallationPagesTest, FuelChangeAnsweredNoChangesNothing) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  data_->SetValue(kParamChangeOverDelay, 99);
  const auto options = UnitOptions();
  dialogs_.QueueAnswer(MessageAnswer::No);
  Pick(cambio_->ComboCarburante, 1);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextFuelChangeQuestion)});
  EXPECT_EQ(cambio_->ComboCarburante->currentIndex(), 0);
  EXPECT_EQ(UnitOptions(), options);
  EXPECT_EQ(Unit(kParamChangeOverDelay), 99);
  EXPECT_EQ(data_->GetOption(1), 0);
  EXPECT_EQ(host_->longOperations, 0);
}

// A list's confirmed item used to be the pick itself, taken before the page asked its question or
// the unit refused the write: after No (or a refusal) the list showed what the unit held, but
// Enter and Escape then brought the pick back.
TEST_F(InstallationPagesTest, AListConfirmsOnlyWhatTheUnitHolds) {
  Open({"--refuse-writes", "52,171,528"});  // cylinders, probe kinds, change-over
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    TKeyComboBox* list;
    int parameter;                        // what the unit must keep
    std::optional<MessageAnswer> answer;  // to the page's question
  } const cases[] = {
      {cambio_->ComboCarburante, kParamOptionWords, MessageAnswer::No},
      {cambio_->ComboCilindri, kParamCylinders, std::nullopt},
      {cambio_->ComboCambio, kParamChangeOver, std::nullopt},
      {lambda_->ComboSonda2, kParamProbeFlags, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string name = c.list->objectName().toStdString();
    const int held = c.list->currentIndex();
    const std::int32_t unit = Unit(c.parameter, c.parameter == kParamOptionWords ? 0 : -1);
    if (c.answer) dialogs_.QueueAnswer(*c.answer);
    Pick(c.list, held == 0 ? 1 : 0);
    EXPECT_EQ(c.list->currentIndex(), held) << name;
    Press(Qt::Key_Return);  // opens the list
    EXPECT_TRUE(c.list->IsListOpen()) << name;
    Press(Qt::Key_Escape);  // back to the confirmed item
    EXPECT_FALSE(c.list->IsListOpen()) << name;
    EXPECT_EQ(c.list->currentIndex(), held) << name;
    EXPECT_EQ(Unit(c.parameter, c.parameter == kParamOptionWords ? 0 : -1), unit) << name;
  }
}

// A unit whose model byte names a family (3) is the model of its sub-model byte (38 here): the
// lists and the base configurations are model 38's. A fuel change used to write model 30's fuel
// group (1600 cc among it) into it, and the cylinder list offered 3 and 4 only.
TEST_F(InstallationPagesTest, AFamilyUnitIsTheModelOfItsSubModelByte) {
  Open({"--model", "3", "--sub-model", "38"});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->EcuIdentity()[1], 3);
  EXPECT_EQ(cambio_->ComboCilindri->count(), 5) << "3, 4, 5, 6 and 8 cylinders";
  ASSERT_EQ(data_->SetValue(kParamDisplacement, 1999), 1);
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  Pick(cambio_->ComboCarburante, 1);
  ASSERT_EQ(data_->GetOption(1), 1);
  EXPECT_EQ(Unit(kParamDisplacement), 2800) << "model 38's natural gas base configuration";
}

// A cylinder or bank count the unit already holds, or refuses, used to switch the advanced
// sequence off and reset it; a refused count still moved the rev counter's position.
TEST_F(InstallationPagesTest, OnlyANewCountTheUnitTakesSetsTheSequenceUpAgain) {
  Open({"--refuse-writes", QString::number(kParamCylinders), "--log-changes"});
  ASSERT_FALSE(HasFatalFailure());
  Pick(cambio_->ComboAccensione, 2);  // the rev counter: its position follows the cylinders
  const std::int32_t signal = Unit(kParamRpmSignal);
  server_->TakeChanges();
  const int cylinders = cambio_->ComboCilindri->currentIndex();
  Pick(cambio_->ComboCilindri, cylinders);      // the count it holds
  Pick(cambio_->ComboCilindri, 1 - cylinders);  // refused
  Pick(lambda_->ComboNumeroSonde, lambda_->ComboNumeroSonde->currentIndex());
  EXPECT_EQ(host_->sequenceClears, 0);
  EXPECT_EQ(Unit(kParamRpmSignal), signal);
  EXPECT_EQ(cambio_->ComboCilindri->currentIndex(), cylinders);
  for (const QString& change : server_->TakeChanges())
    EXPECT_TRUE(change.startsWith(QStringLiteral("write 52 ")) && change.endsWith(" -> 1"))
        << "only the refused count: " << change.toStdString();
}

TEST_F(InstallationPagesTest, FuelChangeWritesTheNewFuelsBaseConfigurationToTheUnit) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  data_->SetValue(kParamChangeOverDelay, 99);  // not what a base configuration holds
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  Pick(cambio_->ComboCarburante, 1);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextFuelChangeQuestion)});
  EXPECT_EQ(data_->GetOption(1), 1);
  EXPECT_EQ(UnitOptions(), StoreOptions());
  EXPECT_NE(Unit(kParamChangeOverDelay), 99);
  EXPECT_EQ(Unit(kParamChangeOverDelay), data_->Image().Get(kParamChangeOverDelay));
  EXPECT_EQ(Unit(kParamKMapColAxis, 3), data_->Image().Get(kParamKMapColAxis, 3));
  EXPECT_EQ(cambio_->ComboCarburante->currentIndex(), 1);
  EXPECT_EQ(cambio_->EditRitMin->text().toInt(), Unit(kParamChangeOverDelay));
  EXPECT_EQ(host_->longOperations, 1);
  EXPECT_EQ(host_->longOperationDepth, 0);
  EXPECT_EQ(host_->cursorRecomputes, 1);
  EXPECT_FALSE(WaitWindowLeftOpen());
  // On natural gas there is no reducer to choose.
  EXPECT_FALSE(cambio_->ComboRiduttore->isVisibleTo(window_.get()));
}

// The unit's configuration before a fuel change (its pick and its reload) is kept once, and
// writing it back gives the unit that configuration again.
TEST_F(InstallationPagesTest, AFuelChangeKeepsOnePointOfTheUnitAsItWasBefore) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->SetValue(kParamChangeOverDelay, 99), 1);
  QTemporaryDir install;
  const QString reference = install.filePath(QStringLiteral("before.g34"));
  ASSERT_TRUE(TransferConfiguration(*data_, transfer::TxReadEcu | transfer::TxWriteFile, reference,
                                    0, transfer::GroupAll, false));
  records::UnitRecords unitRecords(*data_, dialogs_, install.path(), QStringLiteral("records"));
  unitRecords.Install();
  dialogs_.Clear();

  dialogs_.QueueAnswer(MessageAnswer::Yes);
  Pick(cambio_->ComboCarburante, 1);
  ASSERT_EQ(data_->GetOption(1), 1);
  const std::vector<records::RestorePoint> points =
      unitRecords.Store().Points(data_->GetEcuSerial());
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].trigger, datastore::RestoreTrigger::BaseReload);
  const QByteArray before = records::ComparableText(reference, data_->PassPhrase());
  EXPECT_EQ(records::ComparableText(points[0].path, data_->PassPhrase()), before);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextFuelChangeQuestion)});

  // Back to the point: the unit holds the old fuel and its values again.
  ASSERT_TRUE(TransferConfiguration(*data_, transfer::TxReadFile, points[0].path, 0,
                                    transfer::GroupAll, false));
  ASSERT_TRUE(
      TransferConfiguration(*data_, transfer::TxWriteEcu, {}, 0, transfer::GroupAll, false));
  EXPECT_EQ(Unit(kParamChangeOverDelay), 99);
  EXPECT_EQ(UnitOptions(), StoreOptions());
  const QString after = install.filePath(QStringLiteral("after.g34"));
  ASSERT_TRUE(TransferConfiguration(*data_, transfer::TxReadEcu | transfer::TxWriteFile, after, 0,
                                    transfer::GroupAll, false));
  EXPECT_EQ(records::ComparableText(after, data_->PassPhrase()), before);
  data_->SetUnitRecordHooks({});
}

// A unit that refuses the new fuel, mode or injector used to get the old base configuration
// written over its carburation all the same.
TEST_F(InstallationPagesTest, RefusedFuelModeOrInjectorReloadsNothing) {
  Open({"--refuse-writes", "515,148"});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->SetValue(kParamChangeOverDelay, 99), 1);  // not what a base configuration holds
  for (TKeyComboBox* list :
       {cambio_->ComboCarburante, cambio_->ComboFullGroup, cambio_->ComboTipoIniettore}) {
    const int confirmed = list->currentIndex();
    dialogs_.QueueAnswer(MessageAnswer::Yes);
    Pick(list, confirmed == 0 ? 1 : 0);
    EXPECT_EQ(list->currentIndex(), confirmed) << list->objectName().toStdString();
  }
  EXPECT_EQ(dialogs_.MessageTexts().size(), 3);
  EXPECT_EQ(host_->longOperations, 0);
  EXPECT_EQ(Unit(kParamChangeOverDelay), 99);
  EXPECT_EQ(data_->Image().Get(kParamChangeOverDelay), 99);
}

TEST_F(InstallationPagesTest, InjectorChangeAsksWhenTheUnitDrivesAnotherFamily) {
  Open({"--hardware-level", "1"});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(link_->WriteElement(kParamInjectorType, 0, 16));      // the unit detects Romano
  ASSERT_EQ(cambio_->ComboTipoIniettore->currentText(), "OVANTA");  // code 0, feature switch 4

  // The injector already configured: nothing, not even the question.
  Pick(cambio_->ComboTipoIniettore, cambio_->ComboTipoIniettore->currentIndex());
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());

  // Keihin (1) is not of the family the unit drives: asked, and No keeps everything.
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  dialogs_.QueueAnswer(MessageAnswer::No);
  PickText(cambio_->ComboTipoIniettore, QStringLiteral("Keihin"));
  EXPECT_EQ(dialogs_.MessageTexts(),
            (QStringList{Text(kTextInjectionChangeQuestion), Text(kTextInjectorHardwareQuestion)}));
  EXPECT_EQ(Unit(kParamInjectorType, 1), 0);
  EXPECT_EQ(cambio_->ComboTipoIniettore->currentText(), "OVANTA");
  EXPECT_EQ(host_->longOperations, 0);

  // Romano (16) is what the unit drives: no second question, and the reload runs.
  dialogs_.Clear();
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  PickText(cambio_->ComboTipoIniettore, QStringLiteral("Romano"));
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextInjectionChangeQuestion)});
  EXPECT_EQ(Unit(kParamInjectorType, 1), 16);
  EXPECT_EQ(cambio_->ComboTipoIniettore->currentText(), "Romano");
  EXPECT_EQ(cambio_->EditTipoIniettore->text(), "Romano");
  EXPECT_EQ(host_->longOperations, 1);
  EXPECT_FALSE(WaitWindowLeftOpen());
}

TEST_F(InstallationPagesTest, InjectorChangeWithoutHardwareReportAsksOnlyTheFirstQuestion) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(link_->WriteElement(kParamInjectorType, 0, 16));
  dialogs_.QueueAnswer(MessageAnswer::No);
  PickText(cambio_->ComboTipoIniettore, QStringLiteral("Keihin"));
  EXPECT_EQ(Unit(kParamInjectorType, 1), 0);
  EXPECT_EQ(cambio_->ComboTipoIniettore->currentText(), "OVANTA");

  dialogs_.Clear();
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  PickText(cambio_->ComboTipoIniettore, QStringLiteral("Keihin"));
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextInjectionChangeQuestion)});
  EXPECT_EQ(Unit(kParamInjectorType, 1), 1);
}

TEST_F(InstallationPagesTest, InjectorTwentyThreeOnOldFirmwareIsRefused) {
  Open({"--firmware", "4.5"});
  ASSERT_FALSE(HasFatalFailure());
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  PickText(cambio_->ComboTipoIniettore, QStringLiteral("Zavoli"));
  EXPECT_EQ(dialogs_.MessageTexts(),
            (QStringList{Text(kTextInjectionChangeQuestion), Text(kTextInjectorNeedsFirmware406)}));
  EXPECT_EQ(dialogs_.History().back().icon, MessageIcon::Error);
  EXPECT_EQ(Unit(kParamInjectorType, 1), 0);
  EXPECT_EQ(cambio_->ComboTipoIniettore->currentText(), "OVANTA");
}

TEST_F(InstallationPagesTest, ReducerPickWritesItsTableAndIsRecognisedAgain) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(cambio_->ComboRiduttore->isVisibleTo(window_.get()));
  ASSERT_EQ(cambio_->ComboRiduttore->count(), 3);  // feature switch 32: STD, MP, HP
  // The unit's table (0.949 bar at element 11) is none of those offered.
  ASSERT_EQ(Unit(kParamGasTableAxis, 11), 949);
  EXPECT_EQ(cambio_->ComboRiduttore->currentIndex(), -1);
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  Pick(cambio_->ComboRiduttore, 1);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextInjectionChangeQuestion)});
  EXPECT_EQ(Unit(kParamGasTableAxis, 11), 1270);
  EXPECT_EQ(Unit(kParamGasTableAxis, 0), 500);
  EXPECT_EQ(cambio_->ComboRiduttore->currentText(), "MP");
  EXPECT_EQ(host_->longOperationDepth, 0);
  // HP is recognised again from 1.8 bar, exactly 180 hundredths.
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  Pick(cambio_->ComboRiduttore, 2);
  EXPECT_EQ(Unit(kParamGasTableAxis, 11), 1800);
  EXPECT_EQ(cambio_->ComboRiduttore->currentText(), "HP");
}

TEST_F(InstallationPagesTest, ListsWriteTheUnitsPositions) {
  Open({}, {{{2, 32, 256}, true}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(cambio_->ComboCilindri->currentText(), Text(kTextFirstCylinderItem + 1));
  // Rev counter with 4 cylinders is position 3, raw 4 in the unit's list of signals.
  Pick(cambio_->ComboAccensione, 2);
  EXPECT_EQ(Unit(kParamRpmSignal), 4);
  EXPECT_EQ(cambio_->ComboAccensione->currentIndex(), 2);
  // 3 cylinders: the rev counter follows (position 2), and the sequence is set up again.
  Pick(cambio_->ComboCilindri, 0);
  EXPECT_EQ(Unit(kParamCylinders), 2);  // cylinders - 1
  EXPECT_EQ(Unit(kParamRpmSignal), 3);
  EXPECT_EQ(host_->sequenceClears, 1);

  // Monofuel: no threshold, temperature or delay; the shared row shows the priming time.
  Pick(cambio_->ComboCambio, 3);
  EXPECT_EQ(data_->GetOption(0), 1);
  EXPECT_EQ(UnitOptions(), StoreOptions());
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{cambio_->EditGiriCambio, cambio_->EditTempCambio,
                                       cambio_->EditRitMin, cambio_->EditSovrapposizione})
    EXPECT_FALSE(hidden->isVisibleTo(window_.get())) << hidden->objectName().toStdString();
  EXPECT_TRUE(cambio_->EditCicchetto->isVisibleTo(window_.get()));
  EXPECT_EQ(cambio_->LabelSovrapposizione->text(), Text(kTextPrimingTime));
  EXPECT_FALSE(host_->returnToPetrolShown);
  cambio_->ShowStep();
  EXPECT_EQ(cambio_->ComboCambio->currentText(), "Monofuel");
}

TEST_F(InstallationPagesTest, LambdaControlsReachTheUnit) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  Pick(lambda_->ComboNumeroSonde, 1);
  EXPECT_EQ(data_->GetProbeCount(), 2);
  EXPECT_TRUE(lambda_->EditCorrBancata2->isVisibleTo(window_.get()));
  EXPECT_EQ(host_->bankLayouts, 1);
  Retype(lambda_->EditCorrBancata2, "-5");
  Press(Qt::Key_Return);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Unit(kParamSecondBankCorrection, i), -5) << i;
  EXPECT_EQ(lambda_->EditCorrBancata2->text(), "-5");

  const bool heldFirst = lambda_->ComboTipoLambda->currentIndex() == 0;
  Pick(lambda_->ComboTipoLambda, 0);  // "0 - 1 Volt", raw 2 in the unit
  Pick(lambda_->ComboTipoLambda, 1);  // "0 - 5 Volt", raw 40
  EXPECT_EQ(Unit(kParamLambdaType), 40);
  EXPECT_EQ(host_->emulationRefreshes, heldFirst ? 1 : 2);
  // The type the unit holds already: no defaults, no reset of the emission map.
  Pick(lambda_->ComboTipoLambda, 1);
  EXPECT_EQ(host_->emulationRefreshes, heldFirst ? 1 : 2);
}

TEST_F(InstallationPagesTest, EveryVisibleControlIsWalkedByTheKeyboard) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<QWidget*> cambio = {
      cambio_->ComboCarburante, cambio_->ComboFullGroup,   cambio_->ComboTipoIniettore,
      cambio_->ComboRiduttore,  cambio_->ComboSegnaleGiri, cambio_->ComboCilindri,
      cambio_->ComboAccensione, cambio_->ComboCambio,      cambio_->EditGiriCambio,
      cambio_->EditTempCambio,  cambio_->EditRitMin,       cambio_->EditSovrapposizione};
  // The lambda tab's controls that the unit's probe settings show.
  std::vector<QWidget*> lambda;
  for (QWidget* control : std::initializer_list<QWidget*>{
           lambda_->ComboNumeroSonde, lambda_->EditCorrBancata2, lambda_->ComboTipoLambda,
           lambda_->ComboSonda1, lambda_->ComboSonda2}) {
    if (control->isVisibleTo(window_.get())) lambda.push_back(control);
  }
  ASSERT_GE(lambda.size(), 3u);
  for (const auto* order : std::initializer_list<const std::vector<QWidget*>*>{&cambio, &lambda}) {
    std::vector<QWidget*> down;
    order->front()->setFocus();
    for (std::size_t i = 0; i < order->size(); ++i) {
      down.push_back(Focused());
      Press(Qt::Key_Down);
    }
    EXPECT_EQ(down, *order);
    EXPECT_EQ(Focused(), order->front()) << "the walk goes round";
    std::vector<QWidget*> up;
    for (std::size_t i = 0; i < order->size(); ++i) {
      Press(Qt::Key_Up);
      up.insert(up.begin(), Focused());
    }
    EXPECT_EQ(up, *order);
  }
  // Enter moves on from an edit (and applies its value) to the next control.
  cambio_->EditGiriCambio->setFocus();
  for (QWidget* next :
       {static_cast<QWidget*>(cambio_->EditTempCambio), static_cast<QWidget*>(cambio_->EditRitMin),
        static_cast<QWidget*>(cambio_->EditSovrapposizione),
        static_cast<QWidget*>(cambio_->ComboCarburante)}) {
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), next);
  }
  EXPECT_EQ(host_->genericResults, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(InstallationPagesTest, DroppedLinkReportsFailureAndShowsWhatTheStoreHolds) {
  Open();
  ASSERT_FALSE(HasFatalFailure());
  const QString delay = cambio_->EditRitMin->text();
  const int cylinders = cambio_->ComboCilindri->currentIndex();
  server_->Freeze();
  Retype(cambio_->EditRitMin, "200");
  Press(Qt::Key_Return);
  EXPECT_EQ(host_->genericResults, std::vector<int>{0});
  EXPECT_EQ(cambio_->EditRitMin->text(), delay);
  EXPECT_EQ(data_->Image().Get(kParamChangeOverDelay), delay.toInt());
  Pick(cambio_->ComboCilindri, 1 - cylinders);
  EXPECT_EQ(cambio_->ComboCilindri->currentIndex(), cylinders);
}

}  // namespace
