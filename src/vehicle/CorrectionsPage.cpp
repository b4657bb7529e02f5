/*
 * Lays out the corrections tab as two titled areas, reducer temperature above gas temperature.
 * Each area is a grid whose column 1 carries the degree and percentage unit labels, and those
 * grids are exposed so the tables can be placed in them. The labels that have a text id are
 * registered once and relabelled from the host's translator.
 */
#include "vehicle/CorrectionsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/TextIds.h"
#include "vehicle/PageControls.h"
#include "windowkit/WindowServices.h"

namespace {

// The units of the two rows: the breakpoints are degrees, the corrections a signed percentage.
const QString kDegreeUnit = QStringLiteral("\u00B0");
const QString kPercentUnit = QStringLiteral("\u00B1 100 %");

QGridLayout* AddGridArea(QVBoxLayout& page, QLabel* title, QLabel* degrees, QLabel* percent) {
  page.addWidget(title);
  auto* area = new QGridLayout;
  area->addWidget(degrees, 0, 1);
  area->addWidget(percent, 1, 1);
  // The stretch in column 2 keeps columns 0 and 1 packed to the left.
  area->setColumnStretch(2, 1);
  page.addLayout(area);
  return area;
}

}  // namespace

CorrectionsPage::CorrectionsPage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
  setObjectName(QStringLiteral("TabCorrezioni"));
  using vehicle::NewLabel;
  LabelRiferimenti = NewLabel(this, "LabelRiferimenti");
  LabelGradiRid = NewLabel(this, "LabelGradiRid");
  LabelPercentoRid = NewLabel(this, "LabelPercentoRid");
  LabelRiferimentiMot = NewLabel(this, "LabelRiferimentiMot");
  LabelGradiMot = NewLabel(this, "LabelGradiMot");
  LabelPercentoMot = NewLabel(this, "LabelPercentoMot");
  for (QLabel* degrees : {LabelGradiRid, LabelGradiMot}) degrees->setText(kDegreeUnit);
  for (QLabel* percent : {LabelPercentoRid, LabelPercentoMot}) percent->setText(kPercentUnit);

  auto* page = new QVBoxLayout(this);
  reducerArea_ = AddGridArea(*page, LabelRiferimenti, LabelGradiRid, LabelPercentoRid);
  // The gap between the two areas is one title label's height.
  page->addSpacing(LabelRiferimenti->sizeHint().height());
  gasArea_ = AddGridArea(*page, LabelRiferimentiMot, LabelGradiMot, LabelPercentoMot);
  page->addStretch();
  TranslateTexts();
}

void CorrectionsPage::TranslateTexts() {
  // The labels are registered only on the first call; later calls only relabel them with the
  // translator current at that time.
  if (texts_.Count() == 0) {
    texts_.Add(LabelRiferimenti, kTextReducerTemperatureCorrections);
    texts_.Add(LabelRiferimentiMot, kTextGasTemperatureCorrections);
  }
  texts_.Relabel(Host().Services().Translator());
}
