/*
 * Builds the gas level tab, shows the store's values in it on each step, and writes each setting
 * when the technician confirms it: Enter on a list, a click on a check box, or ButtonAccetta for
 * the four thresholds. The mapping between list items and stored values comes from the
 * LevelSensorRules functions. Each handler reads the store back afterwards, so the controls show
 * what the unit holds. The host's Updating flag marks the stretch in ShowStep where the boxes are
 * set from the store, so the click handlers skip their writes. returnShown_ records whether the
 * return-to-petrol box is offered, and it also decides the tab order after the level list.
 */
#include "vehicle/pages/LivelloGasPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "platform/Dialogs.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"
#include "vehicle/pages/InstallationFacts.h"
#include "windowkit/CommandButton.h"
#include "windowkit/WindowServices.h"

using namespace datastore;
using namespace vehicle;

namespace {

const EditRange kThresholdRange{0, 255, 1};
// The return time edit takes 0 to 3. The off value 255 lies outside this range and is written by
// CheckRitornoBenzinaClick.
const EditRange kReturnTimeRange{0, 3, 1};
constexpr int kThresholds = 4;
constexpr int kSwitchTypes = 2;
// Counter 0 of diagnostic table 2 holds the rear valve's own-wire bit.
constexpr int kValveCounter = 0;
constexpr int kValveCounterTable = 2;

QCheckBox* NewCheck(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

LivelloGasPage::LivelloGasPage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
  setObjectName(QStringLiteral("TabSensore"));
  BuildControls();
  // These are two separate tab chains: the lists with the return time edit, and the four threshold
  // edits.
  LinkInOrder({ComboSensoreMap, ComboCommutatore, ComboSensore, EditRitornoBenzina});
  LinkInOrder({EditLivello[0], EditLivello[1], EditLivello[2], EditLivello[3]});
  for (TNumericEdit* edit :
       {EditRitornoBenzina, EditLivello[0], EditLivello[1], EditLivello[2], EditLivello[3]}) {
    Host().UseGenericValueHandler(*edit);
    Host().UseLimitHint(*edit);
  }
  Connect();
  TranslateTexts();
}

void LivelloGasPage::BuildControls() {
  LabelSensoreMap = NewLabel(this, "LabelSensoreMap");
  ComboSensoreMap = NewList(this, "ComboSensoreMap", false);
  // Items are added in table order, so an item index is the same index that MapSensorItem and
  // WriteMapSensor use.
  for (const MapSensorChoice& choice : MapSensorChoices())
    ComboSensoreMap->addItem(QString::fromLatin1(choice.name));
  LabelCommutatore = NewLabel(this, "LabelCommutatore");
  ComboCommutatore = NewList(this, "ComboCommutatore", false);
  LabelSensoreLivello = NewLabel(this, "LabelSensoreLivello");
  ComboSensore = NewList(this, "ComboSensore", false);
  BuildThresholdGroup();
  CheckElettrovalvole = NewCheck(this, "CheckElettrovalvole");
  CheckPosteriore = NewCheck(this, "CheckPosteriore");
  CheckRitornoBenzina = NewCheck(this, "CheckRitornoBenzina");
  LabelRitornoBenzina = NewLabel(this, "LabelRitornoBenzina");
  EditRitornoBenzina =
      NewEdit(this, "EditRitornoBenzina", kReturnTimeRange, kParamReturnToPetrolTime);
  LabelS12 = NewLabel(this, "LabelS12");

  auto* lists = new QGridLayout;
  int row = 0;
  AddRow(*lists, row++, LabelSensoreMap, ComboSensoreMap);
  AddRow(*lists, row++, LabelCommutatore, ComboCommutatore);
  AddRow(*lists, row++, LabelSensoreLivello, ComboSensore);
  auto* returnRow = new QGridLayout;
  AddRow(*returnRow, 0, LabelRitornoBenzina, EditRitornoBenzina, LabelS12);
  // Stretching the empty fourth column keeps the label, edit and unit packed to the left.
  returnRow->setColumnStretch(3, 1);
  auto* page = new QVBoxLayout(this);
  page->addLayout(lists);
  page->addWidget(GroupRifSensore);
  page->addWidget(CheckRitornoBenzina);
  page->addLayout(returnRow);
  page->addWidget(CheckElettrovalvole);
  page->addWidget(CheckPosteriore);
  page->addStretch();
}

void LivelloGasPage::BuildThresholdGroup() {
  GroupRifSensore = new QGroupBox(this);
  GroupRifSensore->setObjectName(QStringLiteral("GroupRifSensore"));
  auto* grid = new QGridLayout(GroupRifSensore);
  for (int i = 0; i < kThresholds; ++i) {
    const QByteArray number = QByteArray::number(i + 1);
    LabelLivello[i] = NewLabel(GroupRifSensore, ("LabelLivello" + number).constData());
    // Confirmed by ButtonAccetta: a typed value stays when the technician moves on to it.
    EditLivello[i] =
        NewEdit(GroupRifSensore, ("EditLivello" + number).constData(), kThresholdRange);
    EditLivello[i]->SetValidation(false);
    grid->addWidget(LabelLivello[i], 0, i);
    grid->addWidget(EditLivello[i], 1, i);
  }
  LabelConferma = NewLabel(GroupRifSensore, "LabelConferma");
  ButtonAccetta = new CommandButton(GroupRifSensore);
  ButtonAccetta->setObjectName(QStringLiteral("ButtonAccetta"));
  // Row 2, beneath the thresholds: the confirm text spans the first two columns and the button
  // spans the last two.
  grid->addWidget(LabelConferma, 2, 0, 1, 2, Qt::AlignRight);
  grid->addWidget(ButtonAccetta, 2, 2, 1, 2);
}

void LivelloGasPage::Connect() {
  OnEnterClosed(ComboSensoreMap, [this] { ComboSensoreMapEnter(); });
  OnEnterClosed(ComboCommutatore, [this] { ComboCommutatoreEnter(); });
  OnEnterClosed(ComboSensore, [this] { ComboSensoreEnter(); });
  connect(ButtonAccetta, &QPushButton::clicked, this, [this] { ButtonAccettaClick(); });
  connect(CheckRitornoBenzina, &QCheckBox::clicked, this, [this] { CheckRitornoBenzinaClick(); });
  connect(CheckElettrovalvole, &QCheckBox::clicked, this, [this] { CheckElettrovalvoleClick(); });
  connect(CheckPosteriore, &QCheckBox::clicked, this, [this] { CheckPosterioreClick(); });
}

TStreamDati& LivelloGasPage::Data() const {
  return Host().Services().data;
}

QString LivelloGasPage::Text(int id, QObject* owner) const {
  return Host().Services().Translator().GetStringCP(id, owner);
}

void LivelloGasPage::TranslateTexts() {
  // Controls are registered once; later calls only relabel them and refill the translated lists.
  if (texts_.Count() == 0) {
    texts_.Add(LabelSensoreMap, kTextMapSensorType);
    texts_.Add(LabelCommutatore, kTextSwitchType);
    texts_.Add(LabelSensoreLivello, kTextLevelSensorType);
    texts_.Add(GroupRifSensore, kTextLevelReferences);
    for (int i = 0; i < kThresholds; ++i) texts_.Add(LabelLivello[i], kTextFirstLevelReference + i);
    texts_.Add(LabelConferma, kTextPressToConfirm);
    texts_.Add(ButtonAccetta, kTextAcceptButton);
    texts_.Add(CheckElettrovalvole, kTextEarlySolenoidValves);
    texts_.Add(CheckPosteriore, kTextRearValveWire);
    texts_.Add(CheckRitornoBenzina, kTextReturnToPetrol);
    texts_.Add(LabelRitornoBenzina, kTextReturnToPetrolTime);
    texts_.Add(LabelS12, kTextUnitSecond);
  }
  texts_.Relabel(Host().Services().Translator());
  FillSwitchTypes();
  FillLevelTypes();
}

bool LivelloGasPage::AllLevelTypes() const {
  return LevelListHasAllTypes(Data().EcuModel(), Host().FeatureSwitch({kFeatureModel50Extras}));
}

void LivelloGasPage::FillSwitchTypes() {
  QStringList types;
  for (int i = 0; i < kSwitchTypes; ++i) types << Text(kTextFirstSwitchType + i, ComboCommutatore);
  SetItems(*ComboCommutatore, types);
}

void LivelloGasPage::FillLevelTypes() {
  QStringList types{QStringLiteral("DUZ"), QStringLiteral("0 - 90 ohm")};
  // The reserve-only item sits at index 2 only when every type is listed, which matches
  // LevelSensorItem's mapping.
  if (AllLevelTypes()) types << Text(kTextLevelReserveOnly, ComboSensore);
  types << Text(kTextLevelNonStandard, ComboSensore)
        << Text(kTextLevelNonStandardInverted, ComboSensore);
  SetItems(*ComboSensore, types);
}

void LivelloGasPage::ShowStep() {
  TStreamDati& data = Data();
  // The map sensor list is hidden while that feature switch is on. The switch type list is shown
  // only for model 50 with its extras.
  const bool mapSensorList = !Host().FeatureSwitch({kFeatureNoMapSensorList});
  LabelSensoreMap->setVisible(mapSensorList);
  ComboSensoreMap->setVisible(mapSensorList);
  const bool switchList = AllLevelTypes();
  LabelCommutatore->setVisible(switchList);
  ComboCommutatore->setVisible(switchList);
  FillLevelTypes();
  ShowLevelType();
  // The return to petrol is offered only while the monofuel option is off.
  returnShown_ = data.GetOption(kOptionMonofuel) == 0;
  CheckRitornoBenzina->setVisible(returnShown_);
  RefreshLevelReferences();

  // setChecked does not emit clicked, so CheckRitornoBenzinaClick is called by hand. With Updating
  // set, it only refreshes the time row and edit instead of writing.
  Host().SetUpdating(true);
  CheckRitornoBenzina->setChecked(data.GetValue(kParamReturnToPetrolTime) != kReturnToPetrolOff);
  CheckRitornoBenzinaClick();
  CheckElettrovalvole->setChecked(data.GetOption(kOptionEarlyValves) != 0);
  CheckPosteriore->setEnabled(data.GetOption(kOptionSelfDiagnosis) != 0);
  CheckPosteriore->setChecked(
      HasRearValveWire(data.GetDiagCounter(kValveCounter, kValveCounterTable)));
  Host().SetUpdating(false);

  // Item 1 is the button-only switch, and any nonzero option value shows it.
  ComboCommutatore->setCurrentIndex(data.GetOption(kOptionButtonOnlySwitch) != 0 ? 1 : 0);
  // A calibration not in the table gives -1, which leaves the list with no selection.
  ComboSensoreMap->setCurrentIndex(
      MapSensorItem(data.GetMapSensorParam(4), data.GetMapSensorParam(5)));
}

void LivelloGasPage::ShowLevelType() {
  const std::optional<int> item = LevelSensorItem(Data().GetLevelSensorType(), AllLevelTypes());
  // An empty result, for a type out of range, leaves the current selection untouched.
  if (item) ComboSensore->setCurrentIndex(*item);
}

void LivelloGasPage::RefreshLevelReferences() {
  TStreamDati& data = Data();
  GroupRifSensore->setVisible(LevelReferencesShown(data.GetLevelSensorType()));
  for (int i = 0; i < kThresholds; ++i) EditLivello[i]->SetInt(data.GetLevelThreshold(i));
  // The tab order skips the hidden check box. When the box is offered, focus goes from the list to
  // the box and then to the time edit; otherwise it goes straight from the list to the time edit.
  QWidget* afterList = returnShown_ ? static_cast<QWidget*>(CheckRitornoBenzina)
                                    : static_cast<QWidget*>(EditRitornoBenzina);
  ComboSensore->SetNextControl(afterList);
  EditRitornoBenzina->SetPrevControl(afterList);
}

void LivelloGasPage::ShowReturnToPetrolRows() {
  // The time row needs the box to be both offered and checked.
  const bool shown = returnShown_ && CheckRitornoBenzina->isChecked();
  LabelRitornoBenzina->setVisible(shown);
  EditRitornoBenzina->setVisible(shown);
  LabelS12->setVisible(shown);
}

// Sets the offered state and redoes the rows and the tab order that depend on it.
void LivelloGasPage::ReturnToPetrolShown(bool shown) {
  returnShown_ = shown;
  CheckRitornoBenzina->setVisible(shown);
  ShowReturnToPetrolRows();
  RefreshLevelReferences();
}

void LivelloGasPage::ComboSensoreMapEnter() {
  TStreamDati& data = Data();
  // An item of -1 writes nothing, and the list is then reset from the stored calibration.
  WriteMapSensor(data, ComboSensoreMap->currentIndex());
  ComboSensoreMap->setCurrentIndex(
      MapSensorItem(data.GetMapSensorParam(4), data.GetMapSensorParam(5)));
}

void LivelloGasPage::ComboCommutatoreEnter() {
  TStreamDati& data = Data();
  data.SetOption(kOptionButtonOnlySwitch, ComboCommutatore->currentIndex() != 0);
  ComboCommutatore->setCurrentIndex(data.GetOption(kOptionButtonOnlySwitch) != 0 ? 1 : 0);
}

void LivelloGasPage::ComboSensoreEnter() {
  const int item = ComboSensore->currentIndex();
  // With no selection, nothing is written.
  if (item < 0) return;
  TStreamDati& data = Data();
  data.SetLevelSensorType(LevelSensorTypeOf(item, AllLevelTypes()));
  // What the unit holds, even a type the list does not name (a refusal leaves it).
  ComboSensore->setCurrentIndex(
      LevelSensorItem(data.GetLevelSensorType(), AllLevelTypes()).value_or(-1));
  RefreshLevelReferences();
}

void LivelloGasPage::ButtonAccettaClick() {
  TStreamDati& data = Data();
  // All four values are checked together before any is written, so a bad order leaves the unit's
  // thresholds as they were. For example, 30, 60, 50, 90 fails on 60 followed by 50.
  LevelThresholds values{};
  for (int i = 0; i < kThresholds; ++i)
    values[static_cast<std::size_t>(i)] = EditLivello[i]->GetInt();
  if (!LevelThresholdsInOrder(values, data.GetLevelInverted() != 0)) {
    Host().Services().dialogs.ShowMessage(Text(kTextLevelReferencesOutOfOrder, nullptr),
                                          Host().Caption(), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  for (int i = 0; i < kThresholds; ++i)
    data.SetLevelThreshold(i, values[static_cast<std::size_t>(i)]);
  // The edits are reloaded from the store, which replaces any typed value the unit did not take.
  RefreshLevelReferences();
}

// Each box then shows what the unit holds: a refused write (or a closed link) leaves it as it was.
void LivelloGasPage::CheckRitornoBenzinaClick() {
  TStreamDati& data = Data();
  if (!Host().Updating()) {
    // The time read before switching off is the one that gets kept.
    const int before = static_cast<int>(data.GetValue(kParamReturnToPetrolTime));
    if (CheckRitornoBenzina->isChecked()) {
      // Switching on writes the kept time, or 0 if nothing was kept. For example, switching off at
      // time 2 keeps 2, and switching on again writes 2.
      data.SetValue(kParamReturnToPetrolTime, returnTime_.TimeToRestore());
    } else if (data.SetValue(kParamReturnToPetrolTime, kReturnToPetrolOff) == 1) {
      returnTime_.Keep(before);
    }
    CheckRitornoBenzina->setChecked(data.GetValue(kParamReturnToPetrolTime) != kReturnToPetrolOff);
  }
  ShowReturnToPetrolRows();
  // The edit shows the time only while the return is on, so the off value 255 never reaches it.
  if (CheckRitornoBenzina->isChecked())
    EditRitornoBenzina->SetInt(static_cast<int>(data.GetValue(kParamReturnToPetrolTime)));
}

void LivelloGasPage::CheckElettrovalvoleClick() {
  if (Host().Updating()) return;
  TStreamDati& data = Data();
  data.SetOption(kOptionEarlyValves, CheckElettrovalvole->isChecked());
  const bool on = data.GetOption(kOptionEarlyValves) != 0;
  // changed is true when the store now holds what the box asked for.
  const bool changed = on == CheckElettrovalvole->isChecked();
  CheckElettrovalvole->setChecked(on);
  // The warning appears only when the option was switched on and the unit took it.
  if (on && changed) {
    Host().Services().dialogs.ShowMessage(Text(kTextEarlyValvesWarning, nullptr), Host().Caption(),
                                          MessageIcon::Information, MessageButtons::Ok);
  }
}

void LivelloGasPage::CheckPosterioreClick() {
  if (Host().Updating()) return;
  TStreamDati& data = Data();
  // Without self diagnosis, the box is forced unchecked and the counter is not touched.
  if (data.GetOption(kOptionSelfDiagnosis) == 0) {
    CheckPosteriore->setChecked(false);
    return;
  }
  // The counter is read, changed and written back, so its other bits are kept and only the
  // own-wire bit follows the box.
  const int counter = data.GetDiagCounter(kValveCounter, kValveCounterTable);
  data.SetDiagCounter(kValveCounter, kValveCounterTable,
                      WithRearValveWire(counter, CheckPosteriore->isChecked()));
  CheckPosteriore->setChecked(
      HasRearValveWire(data.GetDiagCounter(kValveCounter, kValveCounterTable)));
}
