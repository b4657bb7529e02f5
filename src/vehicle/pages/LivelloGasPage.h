#pragma once

#include "vehicle/common/ConfigPage.h"
#include "vehicle/pages/LevelSensorRules.h"
#include "windowkit/ControlTexts.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TKeyComboBox;
class TNumericEdit;
class TStreamDati;

// Tab "Livello GAS": the manifold pressure sensor, the change-over switch type, the gas level
// sensor and its non-standard thresholds, the return to petrol on low gas pressure and the two
// solenoid valve options. Lists apply on Enter with the list closed, boxes on their click, the
// thresholds on their confirm button.
class LivelloGasPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit LivelloGasPage(ConfigPageHost& host, QWidget* parent = nullptr);

  void ShowStep() override;
  void TranslateTexts() override;
  void ReturnToPetrolShown(bool shown) override;

  QLabel* LabelSensoreMap;
  TKeyComboBox* ComboSensoreMap;
  QLabel* LabelCommutatore;
  TKeyComboBox* ComboCommutatore;
  QLabel* LabelSensoreLivello;
  TKeyComboBox* ComboSensore;
  QGroupBox* GroupRifSensore;
  QLabel* LabelLivello[4];
  TNumericEdit* EditLivello[4];
  QLabel* LabelConferma;
  QPushButton* ButtonAccetta;
  QCheckBox* CheckElettrovalvole;
  QCheckBox* CheckPosteriore;
  QCheckBox* CheckRitornoBenzina;
  QLabel* LabelRitornoBenzina;
  TNumericEdit* EditRitornoBenzina;
  QLabel* LabelS12;

 private:
  void BuildControls();
  void BuildThresholdGroup();
  void Connect();
  QString Text(int id, QObject* owner) const;
  TStreamDati& Data() const;
  bool AllLevelTypes() const;
  void FillLevelTypes();
  void FillSwitchTypes();
  void ShowLevelType();
  // The threshold group, its values and the walk past the return-to-petrol box.
  void RefreshLevelReferences();
  void ShowReturnToPetrolRows();

  void ComboSensoreMapEnter();
  void ComboCommutatoreEnter();
  void ComboSensoreEnter();
  void ButtonAccettaClick();
  void CheckRitornoBenzinaClick();
  void CheckElettrovalvoleClick();
  void CheckPosterioreClick();

  ControlTexts texts_;
  vehicle::ReturnToPetrolMemory returnTime_;
  bool returnShown_ = true;  // the installation is not gas-only
};
