/*
 * Builds the emissions tab: five numeric edits for the emulation levels and the emulation delay,
 * each writing through the host's generic value handler. They sit in a label, front and rear grid
 * under an empty area kept for the emission grid. ShowStep enables the edits according to the
 * store's offset mode and probe flag and loads all five values. EmulationRefresh only greys or
 * reloads the two front levels, which live ticks replace. The labels are translated through a
 * ControlTexts set that is registered once.
 */
#include "vehicle/EmissionsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/ParameterNumbers.h"
#include "vehicle/NumericEdit.h"
#include "vehicle/PageControls.h"
#include "windowkit/WindowServices.h"

using namespace datastore;

namespace {

const vehicle::EditRange kLevelRange{0, 4.9, 0.02};
const vehicle::EditRange kDelayRange{0, 255, 1};

// The colour of an emulation level that the next live tick is about to replace.
const QColor kPendingColour(Qt::lightGray);

// Pending sets the edit's base colour to light grey; clearing it restores the style's standard
// base colour, not any colour set earlier.
void ShowPending(TNumericEdit& edit, bool pending) {
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, pending ? kPendingColour
                                           : edit.style()->standardPalette().color(QPalette::Base));
  edit.setPalette(palette);
}

}  // namespace

EmissionsPage::EmissionsPage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
  setObjectName(QStringLiteral("TabEmissioni"));
  BuildControls();
  // The edits are linked in this order: front high, front low, rear stabilised, rear cut-off,
  // delay. This is not the order they were built in.
  vehicle::LinkInOrder({EditLivEmulAlto, EditLivEmulBasso, EditLivEmulStabilizzato,
                        EditLivEmulCutoff, EditRitardoGiriEmulazione});
  for (TNumericEdit* edit : {EditLivEmulAlto, EditLivEmulBasso, EditLivEmulStabilizzato,
                             EditLivEmulCutoff, EditRitardoGiriEmulazione})
    Host().UseGenericValueHandler(*edit);
  TranslateTexts();
}

void EmissionsPage::BuildControls() {
  using vehicle::NewEdit;
  using vehicle::NewLabel;
  LabelLivelloAnteriore = NewLabel(this, "LabelLivelloAnteriore");
  LabelLivelloPosteriore = NewLabel(this, "LabelLivelloPosteriore");
  LabelLivEmulAlto = NewLabel(this, "LabelLivEmulAlto");
  EditLivEmulAlto = NewEdit(this, "EditLivEmulAlto", kLevelRange, kParamEmulationHigh);
  LabelVAlto = NewLabel(this, "LabelVAlto");
  // Both rear levels are elements of one vector parameter; SetDataIndex picks the element this
  // edit stands for.
  EditLivEmulStabilizzato = NewEdit(this, "EditLivEmulStabilizzato", kLevelRange, kParamRearLevels);
  EditLivEmulStabilizzato->SetDataIndex(kRearEmulationStabilised);
  LabelVStabilizzato = NewLabel(this, "LabelVStabilizzato");
  LabelLivEmulBasso = NewLabel(this, "LabelLivEmulBasso");
  EditLivEmulBasso = NewEdit(this, "EditLivEmulBasso", kLevelRange, kParamEmulationLow);
  LabelVBasso = NewLabel(this, "LabelVBasso");
  EditLivEmulCutoff = NewEdit(this, "EditLivEmulCutoff", kLevelRange, kParamRearLevels);
  EditLivEmulCutoff->SetDataIndex(kRearEmulationCutoff);
  LabelVCutoff = NewLabel(this, "LabelVCutoff");
  LabelRitardoGiriEmulazione = NewLabel(this, "LabelRitardoGiriEmulazione");
  EditRitardoGiriEmulazione =
      NewEdit(this, "EditRitardoGiriEmulazione", kDelayRange, kParamEmulationDelay);
  LabelSRitardo = NewLabel(this, "LabelSRitardo");
  LabelNotaEmiss = NewLabel(this, "LabelNotaEmiss");
  LabelNotaEmiss->setWordWrap(true);

  // Label, then the front column (edit, unit), then the rear column (edit, unit).
  auto* levels = new QGridLayout;
  // Row 0 holds the two column headings, each spanning its edit and unit columns: 1-2 for front,
  // 3-4 for rear.
  levels->addWidget(LabelLivelloAnteriore, 0, 1, 1, 2);
  levels->addWidget(LabelLivelloPosteriore, 0, 3, 1, 2);
  const struct {
    QLabel* label;
    QWidget* front;
    QWidget* frontUnit;
    QWidget* rear;
    QWidget* rearUnit;
  } rows[] = {
      {LabelLivEmulAlto, EditLivEmulAlto, LabelVAlto, EditLivEmulStabilizzato, LabelVStabilizzato},
      {LabelLivEmulBasso, EditLivEmulBasso, LabelVBasso, EditLivEmulCutoff, LabelVCutoff},
      {LabelRitardoGiriEmulazione, EditRitardoGiriEmulazione, LabelSRitardo, nullptr, nullptr},
  };
  int row = 1;
  for (const auto& r : rows) {
    QWidget* cells[] = {r.label, r.front, r.frontUnit, r.rear, r.rearUnit};
    for (int column = 0; column < 5; ++column) {
      if (cells[column] != nullptr) levels->addWidget(cells[column], row, column);
    }
    ++row;
  }
  // Column 5 takes the spare width, keeping the five columns to the left.
  levels->setColumnStretch(5, 1);

  gridArea_ = new QVBoxLayout;
  auto* page = new QVBoxLayout(this);
  // Stretch 1 gives the grid area all the spare height, so the levels and the note stay at the
  // bottom.
  page->addLayout(gridArea_, 1);
  page->addLayout(levels);
  page->addWidget(LabelNotaEmiss);
}

TStreamDati& EmissionsPage::Data() const {
  return Host().Services().data;
}

void EmissionsPage::TranslateTexts() {
  // Registered only on the first call; the four volt units share one text id.
  if (texts_.Count() == 0) {
    texts_.Add(LabelLivelloAnteriore, kTextFrontProbeLevels);
    texts_.Add(LabelLivelloPosteriore, kTextRearProbeLevels);
    texts_.Add(LabelLivEmulAlto, kTextEmulationHigh);
    texts_.Add(LabelLivEmulBasso, kTextEmulationLow);
    texts_.Add(LabelRitardoGiriEmulazione, kTextEmulationDelay);
    texts_.Add(LabelNotaEmiss, kTextEmulationNote);
    for (QLabel* unit : {LabelVAlto, LabelVStabilizzato, LabelVBasso, LabelVCutoff})
      texts_.Add(unit, kTextUnitVolt);
    texts_.Add(LabelSRitardo, kTextUnitSecond);
  }
  texts_.Relabel(Host().Services().Translator());
}

void EmissionsPage::ShowStep() {
  TStreamDati& data = Data();
  // Only in offset mode 0 are the front-level edits enabled, and the rear ones follow the probe
  // flag; all values are loaded whether their edit is enabled or not.
  const bool voltMap = data.GetEmisOffsetMode() == 0;
  EditLivEmulAlto->setEnabled(voltMap);
  EditLivEmulBasso->setEnabled(voltMap);
  const bool rearProbe = data.ProbeConfigFlag();
  EditLivEmulStabilizzato->setEnabled(rearProbe);
  EditLivEmulCutoff->setEnabled(rearProbe);
  ShowFrontLevels();
  EditLivEmulStabilizzato->SetDouble(
      data.GetVectorValue(kParamRearLevels, kRearEmulationStabilised));
  EditLivEmulCutoff->SetDouble(data.GetVectorValue(kParamRearLevels, kRearEmulationCutoff));
  EditRitardoGiriEmulazione->SetDouble(data.GetValue(kParamEmulationDelay));
}

void EmissionsPage::ShowFrontLevels() {
  TStreamDati& data = Data();
  EditLivEmulAlto->SetDouble(data.GetValue(kParamEmulationHigh));
  EditLivEmulBasso->SetDouble(data.GetValue(kParamEmulationLow));
}

void EmissionsPage::EmulationRefresh(bool pending) {
  ShowPending(*EditLivEmulAlto, pending);
  ShowPending(*EditLivEmulBasso, pending);
  // Clearing the pending state reloads the front levels from the store; while pending they keep
  // their old values.
  if (!pending) ShowFrontLevels();
}
