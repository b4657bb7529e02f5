// The simple lists of tab "Cambio GAS": one write each, then the list shows what the store
// holds, so a refused write shows the unit's value again.

#include "contracts/ParameterNumbers.h"
#include "link/Iodata.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/pages/CambioGasPage.h"
#include "vehicle/pages/ChangeOverRules.h"
#include "vehicle/pages/InstallationFacts.h"
#include "windowkit/WindowServices.h"

void CambioGasPage::ComboSegnaleGiriEnter() {
  Data().SetRpmSignalFlag(ComboSegnaleGiri->currentIndex() != 0);
  ComboSegnaleGiri->setCurrentIndex(Data().GetRpmSignalFlag());
}

// Only a number the unit takes, and one that differs from what it holds, moves the rev counter's
// position and sets the injection sequence up again.
void CambioGasPage::ComboCilindriEnter() {
  TStreamDati& data = Data();
  const int cylinderItem = ComboCilindri->currentIndex();
  const int cylinders = vehicle::CylinderCountForItem(cylinderItem);
  if (cylinders != static_cast<int>(data.GetValue(datastore::kParamCylinders)) &&
      data.SetValue(datastore::kParamCylinders, cylinders) == 1) {
    // The rev counter's position follows the cylinders.
    if (ComboAccensione->currentIndex() == vehicle::kIgnitionRevCounter)
      data.SetValue(datastore::kParamRpmSignal,
                    vehicle::IgnitionPositionForItem(vehicle::kIgnitionRevCounter, cylinderItem));
    Host().ClearSequenceChange();
  }
  ShowCylindersAndIgnition();
}

void CambioGasPage::ComboAccensioneEnter() {
  Data().SetValue(datastore::kParamRpmSignal,
                  vehicle::IgnitionPositionForItem(ComboAccensione->currentIndex(),
                                                   ComboCilindri->currentIndex()));
  ShowCylindersAndIgnition();
}

void CambioGasPage::ComboCambioEnter() {
  TStreamDati& data = Data();
  const int item = ComboCambio->currentIndex();
  if (item == vehicle::kChangeOverMonofuel) {
    data.SetOption(vehicle::kOptionMonofuel, true);
  } else if (item >= 0) {
    data.SetCambioMode(item);
    data.SetOption(vehicle::kOptionMonofuel, false);
  }
  ShowChangeOverMode();
  RefreshChangeOverWithVisibility();
}
