#pragma once

#include <functional>
#include <memory>

#include "vehicle/common/ConfigPage.h"
#include "windowkit/ControlTexts.h"

class QLabel;
class TKeyComboBox;
class TStreamDati;
class TNumericEdit;
class WaitDisplay;
namespace vehicle {
class BaseReload;
}

// Tab "Cambio GAS": the installation (fuel, injection mode, injectors, reducer, rpm signal,
// cylinders, ignition) and the change-over from petrol to gas. Every list and edit applies on
// Enter; the fuel, injection mode and injector type replace a group of parameters by a base
// configuration, after a question.
class CambioGasPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit CambioGasPage(ConfigPageHost& host, QWidget* parent = nullptr);
  ~CambioGasPage() override;

  void ShowStep() override;
  void TranslateTexts() override;
  // After the reset of the unit and a change of the change-over mode: the threshold again and
  // the change-over rows laid out for the mode.
  void RefreshChangeOverWithVisibility();

  QLabel* LabelCarburante;
  TKeyComboBox* ComboCarburante;
  QLabel* LabelFullGroup;
  TKeyComboBox* ComboFullGroup;
  QLabel* LabelTipoIniettore;
  TKeyComboBox* ComboTipoIniettore;
  TNumericEdit* EditTipoIniettore;  // hidden: the name of the configured injector
  QLabel* LabelRiduttore;
  TKeyComboBox* ComboRiduttore;
  QLabel* LabelSegnaleGiri;
  TKeyComboBox* ComboSegnaleGiri;
  QLabel* LabelCilindri;
  TKeyComboBox* ComboCilindri;
  QLabel* LabelAccensione;
  TKeyComboBox* ComboAccensione;
  QLabel* LabelCambio;
  TKeyComboBox* ComboCambio;
  QLabel* LabelGiriCambio;
  TNumericEdit* EditGiriCambio;
  QLabel* LabelRpm1;
  QLabel* LabelTempCambio;
  TNumericEdit* EditTempCambio;
  QLabel* LabelT1;
  QLabel* LabelRitardoCambio;
  TNumericEdit* EditRitMin;
  QLabel* LabelS1;
  QLabel* LabelSovrapposizione;
  TNumericEdit* EditSovrapposizione;
  TNumericEdit* EditCicchetto;  // in the place of EditSovrapposizione on gas-only installations
  QLabel* LabelS15;
  QLabel* LabelNoteConfig;
  QLabel* LabelNota;

 private:
  void BuildControls();
  void LinkFocusWalk();
  void FillInjectorList();
  void FillModelLists();
  QString Text(int id, QObject* owner = nullptr) const;
  TStreamDati& Data() const;
  bool ReducerFeature() const;
  bool SwitchedReducers() const;

  void ShowInjector();
  void ShowReducer();
  void ShowCylindersAndIgnition();
  void ShowChangeOverMode();
  void ApplyChangeOverRows();
  void ApplyReducerVisibility();

  // Enter with the list closed (CambioGasLists.cpp).
  void ComboSegnaleGiriEnter();
  void ComboCilindriEnter();
  void ComboAccensioneEnter();
  void ComboCambioEnter();

  // Questions and reloads (CambioGasReloads.cpp).
  bool Ask(int textId) const;
  void ComboCarburanteEnter();
  void ComboFullGroupEnter();
  void ComboTipoIniettoreEnter();
  void ComboRiduttoreEnter();
  // Whether the injector may be set: the hardware question and the firmware check.
  bool InjectorAllowed(int code);
  void RestoreInjectorSelection();
  // The sequence the lists that reload a base configuration share: the technician confirms
  // `question`, `allowed` may still refuse the pick, `apply` writes it and says whether the unit
  // took it. A No, a refusal or a write the unit refused puts the list back with `revert`; true
  // when the pick was taken.
  bool TakePick(int question, const std::function<bool()>& allowed,
                const std::function<bool()>& apply, const std::function<void()>& revert);
  // Writes option `option` and says whether the unit now holds `on`.
  bool OptionTaken(int option, bool on);
  // The fuel group of the installation the store now describes: read from its base
  // configuration (with the k-map of the full-group mode where that is set) and written to
  // the unit.
  void LoadFuelGroup(const vehicle::BaseReload& reload, bool readWithProgress);

  ControlTexts texts_;
  std::unique_ptr<WaitDisplay> wait_;
  // The confirmed selections: a pick equal to one of them is no change.
  int confirmedFuel_ = -1;
  int confirmedMode_ = -1;
  int confirmedReducer_ = -1;
  int confirmedInjector_ = -1;
};
