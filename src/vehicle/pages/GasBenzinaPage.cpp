/*
 * Builds the "Gas/benzina" tab and keeps its controls in step with the data store: each strategy
 * change or sequence toggle writes to the store, reads the value back and shows what the store
 * then holds. ShowStep fills the edits, then picks the radio buttons from them with the host's
 * updating guard set, so the click handlers only refresh the display. idleShown_ and
 * highSpeedShown_ hold the last selection shown, so clicking the selected button again writes
 * nothing. Turning the sequence box on learns and shifts the injection sequence and, when that
 * succeeds, moves both strategies to gas.
 */
#include "vehicle/pages/GasBenzinaPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "platform/Dialogs.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"
#include "vehicle/pages/InstallationFacts.h"
#include "windowkit/WindowServices.h"

using namespace datastore;
using namespace vehicle;

namespace {

// The two rpm edits share kParamPetrolStrategyRpm at elements 0 and 1, and the time edit reads
// element 3 of kParamPetrolStrategyTimes; SetDataIndex, ShowPetrolEdits and the click handlers all
// use these numbers, so any change must hold for all of them.
const EditRange kIdleRpmRange{0, 2000, 1, 4};
const EditRange kPetrolRpmRange{3500, 9000, 1, 4};
const EditRange kPetrolTimeRange{10, 30, 0.01, 5};
constexpr int kIdleRpmElement = 0;
constexpr int kPetrolRpmElement = 1;
constexpr int kPetrolTimeElement = 3;

QRadioButton* NewRadio(QWidget* parent, const char* name) {
  auto* radio = new QRadioButton(parent);
  radio->setObjectName(QString::fromLatin1(name));
  return radio;
}

// A unit the tab names itself rather than through the translator.
QLabel* NewUnit(QWidget* parent, const char* name, const char* unit) {
  // The text is set once here and the label is not registered in texts_, so TranslateTexts leaves
  // it unchanged.
  QLabel* label = NewLabel(parent, name);
  label->setText(QString::fromLatin1(unit));
  return label;
}

// A strategy group: its radio buttons on the first row, then rows of label, edit and unit that
// keep the edits at their own width.
QGridLayout* StrategyLayout(QGroupBox* group, std::initializer_list<QRadioButton*> radios) {
  // Row 0 spans all four columns with the buttons, and the rows below are filled from row 1.
  // Column 3 takes the stretch, so the label, edit and unit columns keep their own widths when the
  // group widens.
  auto* grid = new QGridLayout(group);
  auto* choices = new QHBoxLayout;
  for (QRadioButton* radio : radios) choices->addWidget(radio);
  choices->addStretch();
  grid->addLayout(choices, 0, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  return grid;
}

void ShowRow(bool shown, std::initializer_list<QWidget*> row) {
  for (QWidget* control : row) control->setVisible(shown);
}

}  // namespace

GasBenzinaPage::GasBenzinaPage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
  setObjectName(QStringLiteral("TabBenzina"));
  BuildControls();
  LinkInOrder({EditGiriMinimoPerBenzina, EditGiriPerBenzina, EditTempoBenzina3});
  for (TNumericEdit* edit : {EditGiriMinimoPerBenzina, EditGiriPerBenzina, EditTempoBenzina3}) {
    Host().UseGenericValueHandler(*edit);
    Host().UseLimitHint(*edit);
  }
  for (QRadioButton* radio : {RadioGas, RadioRientro, RadioBenzina})
    connect(radio, &QRadioButton::clicked, this, [this] { IdleStrategyClicked(); });
  for (QRadioButton* radio : {RadioGasAltiGiri, RadioBenzinaAltiGiri})
    connect(radio, &QRadioButton::clicked, this, [this] { HighSpeedStrategyClicked(); });
  connect(CheckModificaSequenza2, &QCheckBox::clicked, this,
          [this] { CheckModificaSequenza2Click(); });
  // Runs last because the first call registers the built controls in texts_.
  TranslateTexts();
}

void GasBenzinaPage::BuildControls() {
  BuildIdleGroup();
  BuildHighSpeedGroup();
  CheckModificaSequenza2 = new QCheckBox(this);
  CheckModificaSequenza2->setObjectName(QStringLiteral("CheckModificaSequenza2"));
  LabelSequenzaBenzina = NewLabel(this, "LabelSequenzaBenzina");
  LabelSequenzaBenzina->setWordWrap(true);
  auto* page = new QVBoxLayout(this);
  page->addWidget(GroupMinimoBenzina);
  page->addWidget(GroupAltiGiriBenzina);
  page->addWidget(CheckModificaSequenza2);
  page->addWidget(LabelSequenzaBenzina);
  page->addStretch();
}

void GasBenzinaPage::BuildIdleGroup() {
  GroupMinimoBenzina = new QGroupBox(this);
  GroupMinimoBenzina->setObjectName(QStringLiteral("GroupMinimoBenzina"));
  RadioGas = NewRadio(GroupMinimoBenzina, "RadioGas");
  RadioRientro = NewRadio(GroupMinimoBenzina, "RadioRientro");
  RadioBenzina = NewRadio(GroupMinimoBenzina, "RadioBenzina");
  LabelGiriMinimoPerBenzina = NewLabel(GroupMinimoBenzina, "LabelGiriMinimoPerBenzina");
  EditGiriMinimoPerBenzina = NewEdit(GroupMinimoBenzina, "EditGiriMinimoPerBenzina", kIdleRpmRange,
                                     kParamPetrolStrategyRpm);
  EditGiriMinimoPerBenzina->SetDataIndex(kIdleRpmElement);
  LabelRpmMinimo = NewUnit(GroupMinimoBenzina, "LabelRpmMinimo", "rpm");
  auto* grid = StrategyLayout(GroupMinimoBenzina, {RadioGas, RadioRientro, RadioBenzina});
  AddRow(*grid, 1, LabelGiriMinimoPerBenzina, EditGiriMinimoPerBenzina, LabelRpmMinimo);
}

void GasBenzinaPage::BuildHighSpeedGroup() {
  GroupAltiGiriBenzina = new QGroupBox(this);
  GroupAltiGiriBenzina->setObjectName(QStringLiteral("GroupAltiGiriBenzina"));
  RadioGasAltiGiri = NewRadio(GroupAltiGiriBenzina, "RadioGasAltiGiri");
  RadioBenzinaAltiGiri = NewRadio(GroupAltiGiriBenzina, "RadioBenzinaAltiGiri");
  LabelGiriPerBenzina = NewLabel(GroupAltiGiriBenzina, "LabelGiriPerBenzina");
  EditGiriPerBenzina =
      NewEdit(GroupAltiGiriBenzina, "EditGiriPerBenzina", kPetrolRpmRange, kParamPetrolStrategyRpm);
  EditGiriPerBenzina->SetDataIndex(kPetrolRpmElement);
  LabelRpmAltiGiri = NewUnit(GroupAltiGiriBenzina, "LabelRpmAltiGiri", "rpm");
  LabelTempiBenzina = NewLabel(GroupAltiGiriBenzina, "LabelTempiBenzina");
  EditTempoBenzina3 = NewEdit(GroupAltiGiriBenzina, "EditTempoBenzina3", kPetrolTimeRange,
                              kParamPetrolStrategyTimes);
  EditTempoBenzina3->SetDataIndex(kPetrolTimeElement);
  LabelMsBenzina = NewUnit(GroupAltiGiriBenzina, "LabelMsBenzina", "ms");
  auto* grid = StrategyLayout(GroupAltiGiriBenzina, {RadioGasAltiGiri, RadioBenzinaAltiGiri});
  AddRow(*grid, 1, LabelGiriPerBenzina, EditGiriPerBenzina, LabelRpmAltiGiri);
  AddRow(*grid, 2, LabelTempiBenzina, EditTempoBenzina3, LabelMsBenzina);
}

TStreamDati& GasBenzinaPage::Data() const {
  return Host().Services().data;
}

QString GasBenzinaPage::Text(int id) const {
  return Host().Services().Translator().GetStringCP(id, nullptr);
}

void GasBenzinaPage::TranslateTexts() {
  // The controls are registered only on the first call; later calls just relabel them. The
  // high-speed buttons reuse the idle texts kTextFirstStrategy and +2, since the return strategy
  // (+1) exists only at idle.
  if (texts_.Count() == 0) {
    texts_.Add(GroupMinimoBenzina, kTextIdleOperation);
    texts_.Add(GroupAltiGiriBenzina, kTextHighSpeedOperation);
    texts_.Add(RadioGas, kTextFirstStrategy);
    texts_.Add(RadioRientro, kTextFirstStrategy + 1);
    texts_.Add(RadioBenzina, kTextFirstStrategy + 2);
    texts_.Add(RadioGasAltiGiri, kTextFirstStrategy);
    texts_.Add(RadioBenzinaAltiGiri, kTextFirstStrategy + 2);
    texts_.Add(LabelGiriMinimoPerBenzina, kTextIdleDetectionRpm);
    texts_.Add(LabelGiriPerBenzina, kTextPetrolRpm);
    texts_.Add(LabelTempiBenzina, kTextPetrolInjectionTime);
    texts_.Add(CheckModificaSequenza2, kTextAdvanceSequence);
    texts_.Add(LabelSequenzaBenzina, kTextSequenceNote);
  }
  texts_.Relabel(Host().Services().Translator());
}

void GasBenzinaPage::ShowStep() {
  TStreamDati& data = Data();
  // Must run first: IdleStrategyOf and HighSpeedStrategyOf below classify the strategies from
  // these edits' values.
  ShowPetrolEdits();
  // With the guard set, CheckModificaSequenza2Click only updates the enabling, and the Select
  // calls check buttons, refresh edits and rows without writing to the store.
  Host().SetUpdating(true);
  CheckModificaSequenza2->setChecked(data.GetPetrolOption() != 0);
  CheckModificaSequenza2Click();
  SelectIdle(
      IdleStrategyOf(data.GetOption(kOptionPetrolAtIdle) != 0, EditGiriMinimoPerBenzina->GetInt()));
  SelectHighSpeed(HighSpeedStrategyOf(EditGiriPerBenzina->GetInt(), EditTempoBenzina3->GetInt()));
  Host().SetUpdating(false);
  // The guard is cleared by now, so a forced gas selection is written to the store, not only
  // shown.
  if (!PetrolStrategiesAvailable(data.GetEcuFamily())) {
    // The unit may hold petrol strategies from elsewhere: it gets the gas ones.
    if (SelectedIdle() != IdleStrategy::Gas) SelectIdle(IdleStrategy::Gas);
    if (SelectedHighSpeed() != HighSpeedStrategy::Gas) SelectHighSpeed(HighSpeedStrategy::Gas);
  }
  EnableStrategyChoice();
}

void GasBenzinaPage::ShowPetrolEdits() {
  TStreamDati& data = Data();
  EditGiriMinimoPerBenzina->SetInt(
      static_cast<int>(data.GetVectorValue(kParamPetrolStrategyRpm, kIdleRpmElement)));
  EditGiriPerBenzina->SetInt(
      static_cast<int>(data.GetVectorValue(kParamPetrolStrategyRpm, kPetrolRpmElement)));
  EditTempoBenzina3->SetDouble(data.GetVectorValue(kParamPetrolStrategyTimes, kPetrolTimeElement));
}

void GasBenzinaPage::SelectIdle(IdleStrategy strategy) {
  // The handler runs even when the button was already checked, unlike a click filtered by
  // IdleStrategyClicked, so ShowStep always refreshes the edit, idleShown_ and the row.
  CheckIdle(strategy);
  IdleStrategyClick();
}

void GasBenzinaPage::SelectHighSpeed(HighSpeedStrategy strategy) {
  CheckHighSpeed(strategy);
  HighSpeedStrategyClick();
}

void GasBenzinaPage::CheckIdle(IdleStrategy strategy) {
  // The array is indexed by the strategy's underlying value, so Gas, ReturnToPetrol and Petrol
  // must be 0, 1 and 2 for SelectedIdle to read back the button checked here.
  QRadioButton* radios[] = {RadioGas, RadioRientro, RadioBenzina};
  radios[static_cast<int>(strategy)]->setChecked(true);
}

void GasBenzinaPage::CheckHighSpeed(HighSpeedStrategy strategy) {
  (strategy == HighSpeedStrategy::Gas ? RadioGasAltiGiri : RadioBenzinaAltiGiri)->setChecked(true);
}

IdleStrategy GasBenzinaPage::SelectedIdle() const {
  // With no button checked, as before the first ShowStep, this yields Gas, matching idleShown_'s
  // initial value.
  if (RadioBenzina->isChecked()) return IdleStrategy::Petrol;
  return RadioRientro->isChecked() ? IdleStrategy::ReturnToPetrol : IdleStrategy::Gas;
}

HighSpeedStrategy GasBenzinaPage::SelectedHighSpeed() const {
  return RadioBenzinaAltiGiri->isChecked() ? HighSpeedStrategy::Petrol : HighSpeedStrategy::Gas;
}

void GasBenzinaPage::IdleStrategyClicked() {
  if (SelectedIdle() != idleShown_) IdleStrategyClick();
}

void GasBenzinaPage::HighSpeedStrategyClicked() {
  if (SelectedHighSpeed() != highSpeedShown_) HighSpeedStrategyClick();
}

void GasBenzinaPage::IdleStrategyClick() {
  TStreamDati& data = Data();
  if (!Host().Updating()) {
    // The strategy is stored as the petrol-at-idle option plus idle rpm element 0; both are
    // written, then read back together.
    const IdleSetting setting = IdleSettingOf(SelectedIdle());
    data.SetOption(kOptionPetrolAtIdle, setting.petrolAtIdle);
    data.SetVectorValue(kParamPetrolStrategyRpm, kIdleRpmElement, setting.idleRpm);
    // A refused write leaves the strategy the unit still holds selected.
    CheckIdle(IdleStrategyOf(
        data.GetOption(kOptionPetrolAtIdle) != 0,
        static_cast<int>(data.GetVectorValue(kParamPetrolStrategyRpm, kIdleRpmElement))));
  }
  EditGiriMinimoPerBenzina->SetInt(
      static_cast<int>(data.GetVectorValue(kParamPetrolStrategyRpm, kIdleRpmElement)));
  const IdleStrategy strategy = SelectedIdle();
  // Recorded after the read-back, so idleShown_ holds what the store kept rather than what was
  // clicked; after a refusal, clicking the same button again counts as a change and retries the
  // write.
  idleShown_ = strategy;
  ShowRow(strategy != IdleStrategy::Gas,
          {LabelGiriMinimoPerBenzina, EditGiriMinimoPerBenzina, LabelRpmMinimo});
}

void GasBenzinaPage::HighSpeedStrategyClick() {
  TStreamDati& data = Data();
  if (!Host().Updating()) {
    const HighSpeedSetting setting = HighSpeedSettingOf(SelectedHighSpeed());
    data.SetVectorValue(kParamPetrolStrategyRpm, kPetrolRpmElement, setting.rpm);
    data.SetVectorValue(kParamPetrolStrategyTimes, kPetrolTimeElement, setting.ms);
  }
  // The edits are refreshed before the read-back below, because HighSpeedStrategyOf classifies
  // from the edits' values.
  EditGiriPerBenzina->SetInt(
      static_cast<int>(data.GetVectorValue(kParamPetrolStrategyRpm, kPetrolRpmElement)));
  EditTempoBenzina3->SetDouble(data.GetVectorValue(kParamPetrolStrategyTimes, kPetrolTimeElement));
  // A refused write leaves the strategy the unit still holds selected.
  if (!Host().Updating())
    CheckHighSpeed(HighSpeedStrategyOf(EditGiriPerBenzina->GetInt(), EditTempoBenzina3->GetInt()));
  const HighSpeedStrategy strategy = SelectedHighSpeed();
  highSpeedShown_ = strategy;
  ShowRow(strategy != HighSpeedStrategy::Gas,
          {LabelGiriPerBenzina, EditGiriPerBenzina, LabelRpmAltiGiri, LabelTempiBenzina,
           EditTempoBenzina3, LabelMsBenzina});
}

void GasBenzinaPage::EnableStrategyChoice() {
  // All five buttons are enabled or disabled together, from the sequence box and the unit's ECU
  // family.
  const bool enabled =
      StrategyChoiceEnabled(CheckModificaSequenza2->isChecked(), Data().GetEcuFamily());
  for (QRadioButton* radio :
       {RadioGas, RadioRientro, RadioBenzina, RadioGasAltiGiri, RadioBenzinaAltiGiri})
    radio->setEnabled(enabled);
}

void GasBenzinaPage::Inform(int textId, MessageIcon icon, const QString& detail) {
  // detail is appended directly after the translated text, so callers supply any separator, as
  // AdvanceSequence does with " %1".
  Host().Services().dialogs.ShowMessage(Text(textId) + detail, Host().Caption(), icon,
                                        MessageButtons::Ok);
}

void GasBenzinaPage::CheckModificaSequenza2Click() {
  if (!Host().Updating()) {
    const LongOperation busy(Host());
    TStreamDati& data = Data();
    const bool on = CheckModificaSequenza2->isChecked();
    data.SetPetrolOption(on);
    if ((data.GetPetrolOption() != 0) != on) {
      // Refused (or no link): nothing else is done, and the box shows what the unit holds.
      Host().SetUpdating(true);
      CheckModificaSequenza2->setChecked(!on);
      Host().SetUpdating(false);
    } else {
      // The sequence is reset whether the box went on or off; turned off, nothing else follows but
      // the restored message.
      data.ResetSequence();
      // AdvanceSequence has already shown its own error, so a failure here only clears the box and
      // option, with no success message.
      if (on && !AdvanceSequence()) {
        UndoSequence();
      } else {
        // The gas strategies: the petrol ones do not go with a shifted sequence. A strategy
        // already on gas keeps the values set for it.
        if (on && SelectedIdle() != IdleStrategy::Gas) SelectIdle(IdleStrategy::Gas);
        if (on && SelectedHighSpeed() != HighSpeedStrategy::Gas)
          SelectHighSpeed(HighSpeedStrategy::Gas);
        Inform(on ? kTextSequenceAdvanced : kTextSequenceRestored, MessageIcon::Information);
      }
    }
  }
  EnableStrategyChoice();
}

bool GasBenzinaPage::AdvanceSequence() {
  TStreamDati& data = Data();
  // Learning needs a connected unit and live data; the message names which of the two was missing.
  const std::optional<SequenceRefusal> refusal =
      SequenceLearningRefusal(data.UnitConnected(), Host().Live());
  if (refusal) {
    Inform(*refusal == SequenceRefusal::NotConnected ? kTextSequenceNeedsLink
                                                     : kTextSequenceNeedsPetrolIdle,
           MessageIcon::Error);
    return false;
  }
  // A nonzero result is an error code shown after the text: 5 appends " 5".
  if (const int error = data.LearnSequence(); error != 0) {
    Inform(kTextSequenceLearnFailed, MessageIcon::Error, QStringLiteral(" %1").arg(error));
    return false;
  }
  const int cylinders = static_cast<int>(data.GetValue(kParamCylinders));
  if (!data.RotateSequence(SequenceRotationSteps(cylinders, data.HasTwoProbes()))) {
    Inform(kTextSequenceRotationFailed, MessageIcon::Error);
    return false;
  }
  return true;
}

void GasBenzinaPage::UndoSequence() {
  Host().SetUpdating(true);
  CheckModificaSequenza2->setChecked(false);
  Data().SetPetrolOption(false);
  Host().SetUpdating(false);
}

bool GasBenzinaPage::SequenceLayoutChanged() {
  // Acts as if the box had been unticked: outside the guard this writes the option off, resets the
  // sequence and shows the restored message.
  CheckModificaSequenza2->setChecked(false);
  CheckModificaSequenza2Click();
  return true;
}
