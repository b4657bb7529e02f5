/*
 * Builds and shows the installation and change-over tab. The constructor creates the controls in
 * one grid, links the focus order, gives the five numeric edits the host's generic value handler
 * and limit hint, and hooks each list's Enter to its handler before the texts are translated.
 * ShowStep reads every control back from the data store and records the confirmed fuel, injection
 * mode, injector and reducer, which the Enter handlers compare picks against. ApplyChangeOverRows
 * and ApplyReducerVisibility choose the visible rows from the monofuel option, the change-over
 * mode, the fuel and the feature switches.
 */
#include "vehicle/pages/CambioGasPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "bindings/Personalisation.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/InjectorNames.h"
#include "link/Iodata.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"
#include "vehicle/pages/ChangeOverRules.h"
#include "vehicle/pages/InjectorChangeRules.h"
#include "vehicle/pages/InstallationFacts.h"
#include "vehicle/pages/ReducerTables.h"
#include "windowkit/WaitWindowView.h"
#include "windowkit/WindowServices.h"

using namespace datastore;
using namespace vehicle;

namespace {

// Named apart from the range because ApplyChangeOverRows sets these same limits on EditTempCambio
// again each time it lays out the rows.
constexpr int kTemperatureMin = -40;
constexpr int kTemperatureMax = 120;

const vehicle::EditRange kRpmRange{800, 3000, 50, 5};
const vehicle::EditRange kTemperatureRange{kTemperatureMin, kTemperatureMax, 1, 3};
const vehicle::EditRange kDelayRange{0, 250, 1};
const vehicle::EditRange kOverlapRange{0, 2, 0.02};
const vehicle::EditRange kPrimingRange{0, 2.5, 0.02};

}  // namespace

// wait_ is made with the page as parent because the reload handlers hand *wait_ to every
// BaseReload they open.
CambioGasPage::CambioGasPage(ConfigPageHost& host, QWidget* parent)
    : ConfigPage(host, parent), wait_(std::make_unique<WaitWindowView>(this)) {
  setObjectName(QStringLiteral("TabCambio"));
  BuildControls();
  LinkFocusWalk();
  // Only these five edits write their parameter through the host's generic handler; every list
  // instead gets its own handler below.
  for (TNumericEdit* edit :
       {EditGiriCambio, EditTempCambio, EditRitMin, EditSovrapposizione, EditCicchetto}) {
    Host().UseGenericValueHandler(*edit);
    Host().UseLimitHint(*edit);
  }
  OnEnterClosed(ComboCarburante, [this] { ComboCarburanteEnter(); });
  OnEnterClosed(ComboFullGroup, [this] { ComboFullGroupEnter(); });
  OnEnterClosed(ComboTipoIniettore, [this] { ComboTipoIniettoreEnter(); });
  OnEnterClosed(ComboRiduttore, [this] { ComboRiduttoreEnter(); });
  OnEnterClosed(ComboSegnaleGiri, [this] { ComboSegnaleGiriEnter(); });
  OnEnterClosed(ComboCilindri, [this] { ComboCilindriEnter(); });
  OnEnterClosed(ComboAccensione, [this] { ComboAccensioneEnter(); });
  OnEnterClosed(ComboCambio, [this] { ComboCambioEnter(); });
  // Comes after BuildControls because it fills the lists and relabels controls that must already
  // exist.
  TranslateTexts();
}

CambioGasPage::~CambioGasPage() = default;

void CambioGasPage::BuildControls() {
  using vehicle::NewEdit;
  using vehicle::NewLabel;
  using vehicle::NewList;
  LabelCarburante = NewLabel(this, "LabelCarburante");
  ComboCarburante = NewList(this, "ComboCarburante", true);
  LabelFullGroup = NewLabel(this, "LabelFullGroup");
  ComboFullGroup = NewList(this, "ComboFullGroup", true);
  LabelTipoIniettore = NewLabel(this, "LabelTipoIniettore");
  ComboTipoIniettore = NewList(this, "ComboTipoIniettore", true);
  // This edit is hidden, disabled and read-only, so it takes no input; ShowInjector still keeps
  // its text equal to the configured injector's name.
  EditTipoIniettore = new TNumericEdit(this);
  EditTipoIniettore->setObjectName(QStringLiteral("EditTipoIniettore"));
  EditTipoIniettore->hide();
  EditTipoIniettore->setEnabled(false);
  EditTipoIniettore->setReadOnly(true);
  LabelRiduttore = NewLabel(this, "LabelRiduttore");
  ComboRiduttore = NewList(this, "ComboRiduttore", true);
  LabelSegnaleGiri = NewLabel(this, "LabelSegnaleGiri");
  ComboSegnaleGiri = NewList(this, "ComboSegnaleGiri", true);
  LabelCilindri = NewLabel(this, "LabelCilindri");
  ComboCilindri = NewList(this, "ComboCilindri", true);
  LabelAccensione = NewLabel(this, "LabelAccensione");
  ComboAccensione = NewList(this, "ComboAccensione", true);
  LabelCambio = NewLabel(this, "LabelCambio");
  ComboCambio = NewList(this, "ComboCambio", false);
  LabelGiriCambio = NewLabel(this, "LabelGiriCambio");
  EditGiriCambio = NewEdit(this, "EditGiriCambio", kRpmRange, kParamChangeOver);
  LabelRpm1 = NewLabel(this, "LabelRpm1");
  LabelTempCambio = NewLabel(this, "LabelTempCambio");
  EditTempCambio = NewEdit(this, "EditTempCambio", kTemperatureRange, kParamReducerTemperature);
  LabelT1 = NewLabel(this, "LabelT1");
  LabelRitardoCambio = NewLabel(this, "LabelRitardoCambio");
  EditRitMin = NewEdit(this, "EditRitMin", kDelayRange, kParamChangeOverDelay);
  LabelS1 = NewLabel(this, "LabelS1");
  LabelSovrapposizione = NewLabel(this, "LabelSovrapposizione");
  EditSovrapposizione = NewEdit(this, "EditSovrapposizione", kOverlapRange, kParamOverlap);
  EditCicchetto = NewEdit(this, "EditCicchetto", kPrimingRange, kParamPriming);
  LabelS15 = NewLabel(this, "LabelS15");
  LabelNoteConfig = NewLabel(this, "LabelNoteConfig");
  LabelNota = NewLabel(this, "LabelNota");
  LabelNota->setWordWrap(true);

  auto* grid = new QGridLayout;
  int row = 0;
  vehicle::AddRow(*grid, row++, LabelCarburante, ComboCarburante);
  vehicle::AddRow(*grid, row++, LabelFullGroup, ComboFullGroup);
  vehicle::AddRow(*grid, row++, LabelTipoIniettore, ComboTipoIniettore, EditTipoIniettore);
  vehicle::AddRow(*grid, row++, LabelRiduttore, ComboRiduttore);
  vehicle::AddRow(*grid, row++, LabelSegnaleGiri, ComboSegnaleGiri);
  vehicle::AddRow(*grid, row++, LabelCilindri, ComboCilindri);
  vehicle::AddRow(*grid, row++, LabelAccensione, ComboAccensione);
  vehicle::AddRow(*grid, row++, LabelCambio, ComboCambio);
  vehicle::AddRow(*grid, row++, LabelGiriCambio, EditGiriCambio, LabelRpm1);
  vehicle::AddRow(*grid, row++, LabelTempCambio, EditTempCambio, LabelT1);
  vehicle::AddRow(*grid, row++, LabelRitardoCambio, EditRitMin, LabelS1);
  // One place for the overlap and the priming time: only one of them is ever shown.
  vehicle::AddRow(*grid, row, LabelSovrapposizione, EditSovrapposizione, LabelS15);
  // Same cell as EditSovrapposizione, so both edits share LabelSovrapposizione and LabelS15;
  // ApplyChangeOverRows switches the shared label's text by mode.
  grid->addWidget(EditCicchetto, row, 1);
  auto* page = new QVBoxLayout(this);
  page->addLayout(grid);
  // The stretch pushes the notes and the ignition-off note to the bottom of the page, under the
  // grid.
  page->addStretch();
  page->addWidget(LabelNoteConfig);
  page->addWidget(LabelNota);
}

void CambioGasPage::LinkFocusWalk() {
  // The focus walk follows the grid from top to bottom and includes both the overlap and the
  // priming edit, whichever is shown.
  vehicle::LinkInOrder({ComboCarburante, ComboFullGroup, ComboTipoIniettore, ComboRiduttore,
                        ComboSegnaleGiri, ComboCilindri, ComboAccensione, ComboCambio,
                        EditGiriCambio, EditTempCambio, EditRitMin, EditSovrapposizione,
                        EditCicchetto});
}

TStreamDati& CambioGasPage::Data() const {
  return Host().Services().data;
}

QString CambioGasPage::Text(int id, QObject* owner) const {
  return Host().Services().Translator().GetStringCP(id, owner);
}

// Passes the 512 feature along with the reducer feature; its answer decides whether the reducer
// row is shown at all.
bool CambioGasPage::ReducerFeature() const {
  return Host().FeatureSwitch({kFeatureReducer, kFeature512});
}

// Passes the reducer feature alone; its answer picks which set of reducer tables the list,
// ShowReducer and the reducer handler index into.
bool CambioGasPage::SwitchedReducers() const {
  return Host().FeatureSwitch({kFeatureReducer});
}

void CambioGasPage::TranslateTexts() {
  // The label-to-text pairs are registered only on the first call; later calls, after a language
  // change, only relabel them.
  if (texts_.Count() == 0) {
    texts_.Add(LabelCarburante, kTextFuelType);
    texts_.Add(LabelTipoIniettore, kTextInjectors);
    texts_.Add(LabelRiduttore, kTextReducer);
    texts_.Add(LabelSegnaleGiri, kTextRpmSignal);
    texts_.Add(LabelCilindri, kTextCylinders);
    texts_.Add(LabelAccensione, kTextIgnition);
    texts_.Add(LabelFullGroup, kTextInjectionShort);
    texts_.Add(LabelCambio, kTextChangeOverMode);
    texts_.Add(LabelGiriCambio, kTextChangeOverRpm);
    texts_.Add(LabelRpm1, kTextUnitRpm);
    texts_.Add(LabelTempCambio, kTextChangeOverTemperature);
    texts_.Add(LabelT1, kTextUnitCelsius);
    texts_.Add(LabelRitardoCambio, kTextChangeOverDelay);
    texts_.Add(LabelS1, kTextUnitSecond);
    // LabelS15 takes the same seconds text as LabelS1, since both the overlap and the priming time
    // are in seconds.
    texts_.Add(LabelS15, kTextUnitSecond);
    texts_.Add(LabelNota, kTextIgnitionOffNote);
  }
  texts_.Relabel(Host().Services().Translator());
  // The lists are rebuilt in a fixed order on every translation: fuel item 0 is LPG and item 1
  // natural gas, which ShowStep maps from the natural-gas option.
  vehicle::SetItems(*ComboCarburante,
                    {Text(kTextLpg, ComboCarburante), Text(kTextNaturalGas, ComboCarburante)});
  vehicle::SetItems(*ComboFullGroup,
                    {Text(kTextSequential, ComboFullGroup), Text(kTextFullGroup, ComboFullGroup)});
  vehicle::SetItems(*ComboSegnaleGiri, {Text(kTextRpmSignalStandard, ComboSegnaleGiri),
                                        Text(kTextRpmSignalWeak, ComboSegnaleGiri)});
  // The two rev-counter items share one translated text; the second one gets the suffix " 2".
  const QString revCounter = Text(kTextIgnitionRevCounter, ComboAccensione);
  vehicle::SetItems(*ComboAccensione, {Text(kTextIgnitionSingleCoil, ComboAccensione),
                                       Text(kTextIgnitionTwinCoil, ComboAccensione), revCounter,
                                       revCounter + QStringLiteral(" 2")});
  // Items 0 to 2 are the three change-over modes; the monofuel item is appended only when the
  // feature switch allows it, and ChangeOverItem maps the stored mode back to an item.
  QStringList modes = {Text(kTextChangeOverAccelerating, ComboCambio),
                       Text(kTextChangeOverDecelerating, ComboCambio),
                       Text(kTextChangeOverStartOnGas, ComboCambio)};
  // The gas-only mode is offered by the feature switch of masks 2, 32 and 256.
  if (Host().FeatureSwitch({2, 32, 256})) modes << QStringLiteral("Monofuel");
  vehicle::SetItems(*ComboCambio, modes);
  // Reducer names keep table order, so a list index is also the index of its table in
  // ComboRiduttoreEnter.
  QStringList reducers;
  for (const vehicle::ReducerTable& table : vehicle::ReducerTables(SwitchedReducers()))
    reducers << QString::fromLatin1(table.name);
  vehicle::SetItems(*ComboRiduttore, reducers);
  FillInjectorList();
  FillModelLists();
  // The shared label is set here as well, so a language change shows the text for the current mode
  // before the next ShowStep.
  LabelSovrapposizione->setText(Text(
      vehicle::ChangeOverRowsFor(Data().GetOption(kOptionMonofuel) != 0, Data().GetCambioMode())
          .sharedLabelText,
      LabelSovrapposizione));
}

void CambioGasPage::FillInjectorList() {
  const bool otherNames = Host().FeatureSwitch({kFeatureInjectorNames});
  QStringList names;
  for (const int code : vehicle::OfferedInjectorCodes(Host().Services().personalisation))
    names << InjectorName(code, otherNames);
  vehicle::SetItems(*ComboTipoIniettore, names);
}

void CambioGasPage::FillModelLists() {
  QStringList cylinders;
  // The item count depends on the ECU model, with consecutive text ids: a model with three items
  // gets kTextFirstCylinderItem, then +1 and +2.
  for (int i = 0; i < vehicle::CylinderItemCount(Data().EcuModel()); ++i)
    cylinders << Text(kTextFirstCylinderItem + i, ComboCilindri);
  vehicle::SetItems(*ComboCilindri, cylinders);
}

void CambioGasPage::ShowStep() {
  TStreamDati& data = Data();
  // Refilled first because the ECU model can differ from the one the list was built for, and
  // ShowCylindersAndIgnition indexes into it.
  FillModelLists();
  ComboCarburante->setCurrentIndex(data.GetOption(kOptionNaturalGas) != 0 ? 1 : 0);
  // Each confirmed value is read back from the list after it is set, so it holds the item actually
  // shown.
  confirmedFuel_ = ComboCarburante->currentIndex();
  ShowInjector();
  ShowReducer();
  ComboSegnaleGiri->setCurrentIndex(data.GetRpmSignalFlag());
  ShowCylindersAndIgnition();
  ShowChangeOverMode();
  ComboFullGroup->setCurrentIndex(data.GetOption(kOptionFullGroup) != 0 ? 1 : 0);
  confirmedMode_ = ComboFullGroup->currentIndex();
  EditTempCambio->SetDouble(data.GetValue(kParamReducerTemperature));
  EditRitMin->SetDouble(data.GetValue(kParamChangeOverDelay));
  EditSovrapposizione->SetDouble(data.GetValue(kParamOverlap));
  EditCicchetto->SetDouble(data.GetValue(kParamPriming));
  EditGiriCambio->SetInt(static_cast<int>(data.GetValue(kParamChangeOver)));
  LabelNoteConfig->setText(
      Text(kTextNotes, LabelNoteConfig) + QStringLiteral(": ") +
      Host().Services().Translator().FromCodePage(data.GetConfigNotes()).trimmed());
  ApplyChangeOverRows();
  ApplyReducerVisibility();
}

void CambioGasPage::ShowInjector() {
  confirmedInjector_ = Data().GetInjectorType(kConfiguredInjector);
  const QString name =
      InjectorName(confirmedInjector_, Host().FeatureSwitch({kFeatureInjectorNames}));
  // Selected by the exact name; a name the list does not hold makes findText return -1, which
  // clears the selection.
  ComboTipoIniettore->setCurrentIndex(ComboTipoIniettore->findText(name, Qt::MatchExactly));
  EditTipoIniettore->setText(name);
}

void CambioGasPage::ShowReducer() {
  const std::optional<int> reducer = vehicle::ReducerForAxis(
      Data().Image().Get(kParamGasTableAxis, vehicle::kReducerKeyElement), SwitchedReducers());
  // No reducer matching the axis element leaves -1, an empty list, and then any pick counts as a
  // change.
  confirmedReducer_ = reducer.value_or(-1);
  ComboRiduttore->setCurrentIndex(confirmedReducer_);
}

void CambioGasPage::ShowCylindersAndIgnition() {
  TStreamDati& data = Data();
  // The cylinders go first because the ignition item depends on the cylinder item as well as on
  // the stored position.
  ComboCilindri->setCurrentIndex(
      vehicle::CylinderItemForCount(static_cast<int>(data.GetValue(kParamCylinders))));
  ComboAccensione->setCurrentIndex(vehicle::IgnitionItemForPosition(
      static_cast<int>(data.GetValue(kParamRpmSignal)), ComboCilindri->currentIndex()));
}

void CambioGasPage::ShowChangeOverMode() {
  ComboCambio->setCurrentIndex(
      vehicle::ChangeOverItem(Data().GetOption(kOptionMonofuel) != 0, Data().GetCambioMode()));
}

void CambioGasPage::RefreshChangeOverWithVisibility() {
  // The threshold is read from the store again before the rows for the current mode are laid out.
  EditGiriCambio->SetInt(static_cast<int>(Data().GetValue(kParamChangeOver)));
  ApplyChangeOverRows();
}

void CambioGasPage::ApplyChangeOverRows() {
  // The edit ranges are set again as the window does at show: the minimum first.
  EditTempCambio->SetMinValue(kTemperatureMin);
  EditTempCambio->SetMaxValue(kTemperatureMax);
  // Both the monofuel option and the change-over mode choose which rows show and which text the
  // shared label gets.
  const vehicle::ChangeOverRows rows =
      vehicle::ChangeOverRowsFor(Data().GetOption(kOptionMonofuel) != 0, Data().GetCambioMode());
  const auto show = [](std::initializer_list<QWidget*> controls, bool shown) {
    for (QWidget* control : controls) control->setVisible(shown);
  };
  show({LabelGiriCambio, EditGiriCambio, LabelRpm1}, rows.threshold);
  show({LabelTempCambio, EditTempCambio, LabelT1}, rows.temperature);
  show({LabelRitardoCambio, EditRitMin, LabelS1}, rows.delay);
  EditSovrapposizione->setVisible(rows.overlap);
  EditCicchetto->setVisible(rows.priming);
  LabelSovrapposizione->setText(Text(rows.sharedLabelText, LabelSovrapposizione));
  // The host's return-to-petrol control follows the same mode rules as the rows of this page.
  Host().ShowReturnToPetrol(rows.returnToPetrol);
}

void CambioGasPage::ApplyReducerVisibility() {
  // The reducer row depends on the feature switches and on the fuel, so a fuel change calls this
  // again.
  const bool shown =
      vehicle::ReducerSelectorShown(ReducerFeature(), Data().GetOption(kOptionNaturalGas) != 0);
  LabelRiduttore->setVisible(shown);
  ComboRiduttore->setVisible(shown);
}
