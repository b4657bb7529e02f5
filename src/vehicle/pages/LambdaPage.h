#pragma once

#include "vehicle/common/ConfigPage.h"
#include "windowkit/ControlTexts.h"

class QLabel;
class TKeyComboBox;
class TNumericEdit;
class TStreamDati;

// Tab "Lambda": the number of cylinder banks, the second bank's correction, the lambda probe
// type and where each probe is connected. Each control writes on Enter and shows what the
// store holds afterwards.
class LambdaPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit LambdaPage(ConfigPageHost& host, QWidget* parent = nullptr);

  void ShowStep() override;
  void TranslateTexts() override;

  QLabel* LabelNumeroSonde;
  TKeyComboBox* ComboNumeroSonde;
  QLabel* LabelCorrBancata2;
  TNumericEdit* EditCorrBancata2;
  QLabel* LabelTipoLambda;
  TKeyComboBox* ComboTipoLambda;
  QLabel* LabelTipoSonda1;
  TKeyComboBox* ComboSonda1;
  QLabel* LabelTipoSonda2;
  TKeyComboBox* ComboSonda2;
  QLabel* LabelNota1;

 private:
  void BuildControls();
  void FillLambdaTypes();
  QString Text(int id, QObject* owner) const;
  TStreamDati& Data() const;
  // The second bank's correction follows the number of probes; the live bar its labels.
  void LayOutBanks();
  void ShowSecondBank();

  void ComboTipoLambdaEnter();
  void ComboNumeroSondeEnter();
  void EditCorrBancata2Enter();
  void ComboSondaEnter(int probe, TKeyComboBox& list);

  ControlTexts texts_;
};
