/*
 * Builds the Lambda tab's controls, fills their translated lists, shows what the data store holds
 * on each step, and writes one setting each time Enter is pressed in a control. Every Enter
 * handler writes through TStreamDati and then sets its control back from the store, so a value the
 * unit refuses snaps back to the held one. Changes that reach other tabs go through the host: a
 * new lambda type restarts the emulation refresh and resets the emission map, and a changed bank
 * count or probe kind lays the banks out again through LayOutBanks.
 */
#include "vehicle/pages/LambdaPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "vehicle/common/BankLayout.h"
#include "vehicle/entry/EntryKeys.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"
#include "windowkit/WindowServices.h"

using datastore::kParamLambdaType;
using datastore::kParamSecondBankCorrection;

namespace {

const vehicle::EditRange kCorrectionRange{-20, 20, 1};
constexpr int kProbeKinds = 3;
// The number of elements in the second bank correction vector; the edit writes one value into
// every one of them.
constexpr int kCorrectionElements = 12;
constexpr int kSecondBankProbeCount = 2;

}  // namespace

LambdaPage::LambdaPage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
  setObjectName(QStringLiteral("TabLambda"));
  BuildControls();
  vehicle::LinkInOrder(
      {ComboNumeroSonde, EditCorrBancata2, ComboTipoLambda, ComboSonda1, ComboSonda2});
  Host().UseLimitHint(*EditCorrBancata2);
  // Calls handler on Enter. With alsoOpen false, an Enter that arrives while the drop-down is open
  // is left to the list for picking an item, so nothing is written.
  const auto onEnter = [](TKeyComboBox* list, auto handler, bool alsoOpen) {
    QObject::connect(list, &TKeyComboBox::OnKeyPress, list, [=](QChar key) {
      if (key == vehicle::kEnterKey && (alsoOpen || !list->IsListOpen())) handler();
    });
  };
  onEnter(
      ComboTipoLambda, [this] { ComboTipoLambdaEnter(); }, false);
  onEnter(
      ComboNumeroSonde, [this] { ComboNumeroSondeEnter(); }, false);
  onEnter(
      ComboSonda1, [this] { ComboSondaEnter(1, *ComboSonda1); }, true);
  onEnter(
      ComboSonda2, [this] { ComboSondaEnter(2, *ComboSonda2); }, true);
  connect(EditCorrBancata2, &TNumericEdit::OnKeyPress, this, [this](QChar key) {
    if (key == vehicle::kEnterKey) EditCorrBancata2Enter();
  });
  TranslateTexts();
}

void LambdaPage::BuildControls() {
  using vehicle::NewLabel;
  using vehicle::NewList;
  LabelNumeroSonde = NewLabel(this, "LabelNumeroSonde");
  ComboNumeroSonde = NewList(this, "ComboNumeroSonde", true);
  // The item index is the bank count minus one: item 0 is one bank and item 1 is two.
  ComboNumeroSonde->addItems({QStringLiteral("1"), QStringLiteral("2")});
  LabelCorrBancata2 = NewLabel(this, "LabelCorrBancata2");
  EditCorrBancata2 =
      vehicle::NewEdit(this, "EditCorrBancata2", kCorrectionRange, kParamSecondBankCorrection);
  LabelTipoLambda = NewLabel(this, "LabelTipoLambda");
  ComboTipoLambda = NewList(this, "ComboTipoLambda", true);
  ComboTipoLambda->SetDataCode(kParamLambdaType);
  LabelTipoSonda1 = NewLabel(this, "LabelTipoSonda1");
  ComboSonda1 = NewList(this, "ComboSonda1", true);
  LabelTipoSonda2 = NewLabel(this, "LabelTipoSonda2");
  ComboSonda2 = NewList(this, "ComboSonda2", true);
  LabelNota1 = NewLabel(this, "LabelNota1");
  LabelNota1->setWordWrap(true);

  auto* grid = new QGridLayout;
  int row = 0;
  vehicle::AddRow(*grid, row++, LabelNumeroSonde, ComboNumeroSonde);
  vehicle::AddRow(*grid, row++, LabelCorrBancata2, EditCorrBancata2);
  vehicle::AddRow(*grid, row++, LabelTipoLambda, ComboTipoLambda);
  vehicle::AddRow(*grid, row++, LabelTipoSonda1, ComboSonda1);
  vehicle::AddRow(*grid, row++, LabelTipoSonda2, ComboSonda2);
  auto* page = new QVBoxLayout(this);
  page->addLayout(grid);
  page->addStretch();
  page->addWidget(LabelNota1);
}

TStreamDati& LambdaPage::Data() const {
  return Host().Services().data;
}

QString LambdaPage::Text(int id, QObject* owner) const {
  return Host().Services().Translator().GetStringCP(id, owner);
}

void LambdaPage::TranslateTexts() {
  // Labels are registered only on the first call; later calls just relabel them in the current
  // language.
  if (texts_.Count() == 0) {
    texts_.Add(LabelNumeroSonde, kTextBankCount);
    texts_.Add(LabelCorrBancata2, kTextSecondBankCorrection);
    texts_.Add(LabelTipoLambda, kTextLambdaType);
    texts_.Add(LabelTipoSonda1, kTextProbe1);
    texts_.Add(LabelTipoSonda2, kTextProbe2);
    texts_.Add(LabelNota1, kTextIgnitionOffNote);
  }
  texts_.Relabel(Host().Services().Translator());
  // The probe kind lists are rebuilt on every translation because their items are translated
  // texts.
  for (TKeyComboBox* list : {ComboSonda1, ComboSonda2}) {
    QStringList kinds;
    for (int i = 0; i < kProbeKinds; ++i) kinds << Text(kTextFirstProbeKind + i, list);
    vehicle::SetItems(*list, kinds);
  }
  FillLambdaTypes();
}

void LambdaPage::FillLambdaTypes() {
  // The number of lambda types depends on the ECU model, so the list is refilled both here and on
  // each ShowStep.
  const int count = vehicle::LambdaTypeItemCount(Data().EcuModel());
  QStringList types;
  for (int i = 0; i < count; ++i) {
    // The fifth type has no text of its own.
    types << (i < 4 ? Text(kTextFirstLambdaType + i, ComboTipoLambda) : QStringLiteral("UEGO"));
  }
  vehicle::SetItems(*ComboTipoLambda, types);
}

void LambdaPage::ShowStep() {
  TStreamDati& data = Data();
  FillLambdaTypes();
  // The stored type number is used directly as the list index.
  ComboTipoLambda->setCurrentIndex(static_cast<int>(data.GetValue(kParamLambdaType)));
  ComboNumeroSonde->setCurrentIndex(data.GetProbeCount() - 1);
  ShowSecondBank();
  // The first probe's row is shown only while the store's probe config flag is set; both lists
  // still get their indices either way.
  const bool probeOne = data.ProbeConfigFlag();
  LabelTipoSonda1->setVisible(probeOne);
  ComboSonda1->setVisible(probeOne);
  ComboSonda1->setCurrentIndex(data.GetProbeType(1));
  ComboSonda2->setCurrentIndex(data.GetProbeType(2));
}

void LambdaPage::ShowSecondBank() {
  TStreamDati& data = Data();
  // The correction row appears only with exactly two probes. Element 0 stands for the whole vector
  // because EditCorrBancata2Enter writes the same value to all of its elements.
  const bool shown = data.GetProbeCount() == kSecondBankProbeCount;
  LabelCorrBancata2->setVisible(shown);
  EditCorrBancata2->setVisible(shown);
  EditCorrBancata2->SetInt(static_cast<int>(data.GetVectorValue(kParamSecondBankCorrection, 0)));
}

void LambdaPage::LayOutBanks() {
  Host().LayOutBanks();
  ShowSecondBank();
}

void LambdaPage::ComboTipoLambdaEnter() {
  TStreamDati& data = Data();
  const int held = static_cast<int>(data.GetValue(kParamLambdaType));
  const int picked = ComboTipoLambda->currentIndex();
  // The type's defaults and the emission map's reset come with a new type the unit took; the
  // type it already holds, or one it refused, leaves both as they are.
  const bool changed = picked != held && data.SetValue(kParamLambdaType, picked) == 1;
  // Whether or not the write went through, the list shows the type the store holds.
  ComboTipoLambda->setCurrentIndex(static_cast<int>(data.GetValue(kParamLambdaType)));
  if (!changed) return;
  Host().StartEmulationRefresh();
  data.ResetEmisMap();
  Host().MapsChangedElsewhere();
}

// Only a number of banks the unit takes, and one that differs from what it holds, sets the
// injection sequence up again.
void LambdaPage::ComboNumeroSondeEnter() {
  TStreamDati& data = Data();
  const int banks = ComboNumeroSonde->currentIndex() + 1;
  // held is read before the write, so the later comparison tells whether the unit actually took a
  // new count.
  const int held = data.GetProbeCount();
  if (banks != held) data.SetProbeCount(banks);
  ComboNumeroSonde->setCurrentIndex(data.GetProbeCount() - 1);
  // The banks are laid out again even when nothing changed, which also refreshes the correction
  // row's visibility.
  LayOutBanks();
  if (data.GetProbeCount() != held) Host().ClearSequenceChange();
}

void LambdaPage::EditCorrBancata2Enter() {
  TStreamDati& data = Data();
  const int value = EditCorrBancata2->GetInt();
  // Every element gets the same value: typing 5 writes 5 into elements 0 to 11, and then the edit
  // shows element 0 as read back.
  for (int i = 0; i < kCorrectionElements; ++i)
    data.SetVectorValue(kParamSecondBankCorrection, i, value);
  EditCorrBancata2->SetInt(static_cast<int>(data.GetVectorValue(kParamSecondBankCorrection, 0)));
}

// Enter opens the list as well as taking a kind from it: only a kind other than the one the unit
// holds is written, so opening the list rewrites nothing (not even the certified bit).
void LambdaPage::ComboSondaEnter(int probe, TKeyComboBox& list) {
  TStreamDati& data = Data();
  // probe is 1 for ComboSonda1 and 2 for ComboSonda2, as the constructor passes them.
  if (list.currentIndex() == data.GetProbeType(probe)) return;
  data.SetProbeType(probe, list.currentIndex());
  list.setCurrentIndex(data.GetProbeType(probe));
  LayOutBanks();
}
