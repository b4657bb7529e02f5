#pragma once

#include "vehicle/common/ConfigPage.h"
#include "vehicle/pages/PetrolStrategyRules.h"
#include "windowkit/ControlTexts.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TNumericEdit;
class TStreamDati;
enum class MessageIcon;

// Tab "Gas/benzina": when the engine falls back to petrol while running on gas, at idle and at
// high speed, and the advanced injection sequence, learnt from the petrol unit with the engine
// idling on petrol and shifted by one or two injections.
class GasBenzinaPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit GasBenzinaPage(ConfigPageHost& host, QWidget* parent = nullptr);

  void ShowStep() override;
  void TranslateTexts() override;
  bool SequenceLayoutChanged() override;

  QGroupBox* GroupMinimoBenzina;
  QRadioButton* RadioGas;
  QRadioButton* RadioRientro;
  QRadioButton* RadioBenzina;
  QLabel* LabelGiriMinimoPerBenzina;
  TNumericEdit* EditGiriMinimoPerBenzina;
  QLabel* LabelRpmMinimo;
  QGroupBox* GroupAltiGiriBenzina;
  QRadioButton* RadioGasAltiGiri;
  QRadioButton* RadioBenzinaAltiGiri;
  QLabel* LabelGiriPerBenzina;
  TNumericEdit* EditGiriPerBenzina;
  QLabel* LabelRpmAltiGiri;
  QLabel* LabelTempiBenzina;
  TNumericEdit* EditTempoBenzina3;
  QLabel* LabelMsBenzina;
  QCheckBox* CheckModificaSequenza2;
  QLabel* LabelSequenzaBenzina;

 private:
  void BuildControls();
  void BuildIdleGroup();
  void BuildHighSpeedGroup();
  QString Text(int id) const;
  TStreamDati& Data() const;
  void Inform(int textId, MessageIcon icon, const QString& detail = {});

  // Selecting a strategy runs its click handler, as a click does.
  void SelectIdle(vehicle::IdleStrategy strategy);
  void SelectHighSpeed(vehicle::HighSpeedStrategy strategy);
  // Only checks the strategy's button.
  void CheckIdle(vehicle::IdleStrategy strategy);
  void CheckHighSpeed(vehicle::HighSpeedStrategy strategy);
  vehicle::IdleStrategy SelectedIdle() const;
  vehicle::HighSpeedStrategy SelectedHighSpeed() const;
  // A click on a button: the strategy is written only when the click changed the selection, so
  // clicking the selected one again keeps the values the technician set for it.
  void IdleStrategyClicked();
  void HighSpeedStrategyClicked();
  // Writes the selected strategy (unless the guard is set), then the buttons and the edits show
  // what the unit holds.
  void IdleStrategyClick();
  void HighSpeedStrategyClick();
  void ShowPetrolEdits();
  void EnableStrategyChoice();

  void CheckModificaSequenza2Click();
  // Learns and shifts the sequence; false, with the reason shown, when that failed.
  bool AdvanceSequence();
  void UndoSequence();

  ControlTexts texts_;
  // The strategies the buttons showed after their last handler ran.
  vehicle::IdleStrategy idleShown_ = vehicle::IdleStrategy::Gas;
  vehicle::HighSpeedStrategy highSpeedShown_ = vehicle::HighSpeedStrategy::Gas;
};
