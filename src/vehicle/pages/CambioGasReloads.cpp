// The changes of tab "Cambio GAS" that replace a group of parameters: fuel, injection mode,
// injector type (from a base configuration) and reducer (a table). Each asks first; No leaves
// the unit untouched and the list on its confirmed item. Every reload ends with the show step,
// so the page shows what the unit holds afterwards, also after a failed transfer.

#include <array>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/EcuIdentity.h"
#include "link/InjectorNames.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/pages/BaseReload.h"
#include "vehicle/pages/CambioGasPage.h"
#include "vehicle/pages/InjectorChangeRules.h"
#include "vehicle/pages/InstallationFacts.h"
#include "vehicle/pages/ReducerTables.h"
#include "windowkit/WindowServices.h"

using namespace transfer;
using namespace vehicle;

namespace {

// The pressure sensor a reload must not lose: its calibration pair, and the settings that go
// with it (Livello GAS tab).
constexpr int kKeptSensorOffset = -108;
constexpr int kKeptSensorGain = 542;
constexpr std::array<std::array<int, 2>, 4> kKeptSensorParams = {
    {{2, 100}, {3, 500}, {4, kKeptSensorOffset}, {5, kKeptSensorGain}}};

// What a list whose pick needs no further check allows, and a pick that needs no write.
const std::function<bool()> kAnyPick = [] { return true; };

}  // namespace

bool CambioGasPage::Ask(int textId) const {
  return Host().Services().dialogs.ShowMessage(Text(textId), Host().Caption(),
                                               MessageIcon::Question,
                                               MessageButtons::YesNo) == MessageAnswer::Yes;
}

void CambioGasPage::LoadFuelGroup(const vehicle::BaseReload& reload, bool readWithProgress) {
  TStreamDati& data = Data();
  const bool fullGroup = data.GetOption(kOptionFullGroup) != 0;
  // The fuel group comes from the sequential base configuration, the k-map from the full group.
  if (fullGroup) data.SetOption(kOptionFullGroup, false);
  TransferConfiguration(data, TxReadFile, {}, reload.ResourceId(), GroupFuel, readWithProgress);
  if (fullGroup) {
    data.SetOption(kOptionFullGroup, true);
    TransferConfiguration(data, TxReadSecureResource, {}, reload.ResourceId(), GroupKMap, false);
  }
  TransferConfiguration(data, TxWriteEcu, {}, 0, GroupFuel, true);
}

bool CambioGasPage::TakePick(int question, const std::function<bool()>& allowed,
                             const std::function<bool()>& apply,
                             const std::function<void()>& revert) {
  // The point comes before the pick is written: it holds the unit as it was before the change
  // and the reload that follows it.
  if (Ask(question) && allowed() &&
      Data().TakeRestorePoint(datastore::RestoreTrigger::BaseReload) && apply())
    return true;
  revert();
  return false;
}

bool CambioGasPage::OptionTaken(int option, bool on) {
  TStreamDati& data = Data();
  data.SetOption(option, on);
  return (data.GetOption(option) != 0) == on;
}

void CambioGasPage::ComboCarburanteEnter() {
  const int index = ComboCarburante->currentIndex();
  if (index < 0 || index == confirmedFuel_) return;
  // A refused fuel leaves the unit as it is: a reload would only write the old fuel's base
  // configuration over its carburation.
  if (!TakePick(
          kTextFuelChangeQuestion, kAnyPick,
          [&] { return OptionTaken(kOptionNaturalGas, index != 0); },
          [&] { ComboCarburante->setCurrentIndex(confirmedFuel_); }))
    return;
  vehicle::BaseReload reload(Host(), *wait_);
  LoadFuelGroup(reload, true);
  ApplyReducerVisibility();
  reload.Finish();
  ShowStep();
}

void CambioGasPage::ComboFullGroupEnter() {
  const int index = ComboFullGroup->currentIndex();
  if (index < 0 || index == confirmedMode_) return;
  if (!TakePick(
          kTextFuelChangeQuestion, kAnyPick,
          [&] { return OptionTaken(kOptionFullGroup, index != 0); },
          [&] { ComboFullGroup->setCurrentIndex(confirmedMode_); }))
    return;
  TStreamDati& data = Data();
  vehicle::BaseReload reload(Host(), *wait_);
  const int read = data.GetOption(kOptionFullGroup) != 0 ? TxReadSecureResource : TxReadFile;
  TransferConfiguration(data, read | TxWriteEcu, {}, reload.ResourceId(), GroupKMap, true);
  reload.Finish();
  ShowStep();
}

void CambioGasPage::RestoreInjectorSelection() {
  const QString name =
      datastore::InjectorName(confirmedInjector_, Host().FeatureSwitch({kFeatureInjectorNames}));
  ComboTipoIniettore->setCurrentIndex(ComboTipoIniettore->findText(name, Qt::MatchExactly));
}

bool CambioGasPage::InjectorAllowed(int code) {
  TStreamDati& data = Data();
  const std::optional<std::int32_t> hardwareLevel = data.ReadUnitValue(datastore::kParamEcuFamily);
  if (hardwareLevel &&
      vehicle::InjectorMismatchesHardware(*hardwareLevel, code,
                                          data.GetInjectorType(kDetectedInjector)) &&
      !Ask(kTextInjectorHardwareQuestion))
    return false;
  if (!Host().FeatureSwitch({kFeature512}) || !data.UnitConnected()) return true;
  const auto& identity = data.EcuIdentity();
  const std::optional<int> refusal = vehicle::InjectorFirmwareRefusal(
      code, Data().EcuModel(),
      {identity[identity::kFirmwareMajorByte], identity[identity::kFirmwareMinorByte]});
  if (!refusal) return true;
  Host().Services().dialogs.ShowMessage(Text(*refusal), Host().Caption(), MessageIcon::Error,
                                        MessageButtons::Ok);
  return false;
}

void CambioGasPage::ComboTipoIniettoreEnter() {
  if (ComboTipoIniettore->currentIndex() < 0) return;
  const QString name = ComboTipoIniettore->currentText();
  const bool otherNames = Host().FeatureSwitch({kFeatureInjectorNames});
  if (name == datastore::InjectorName(confirmedInjector_, otherNames)) return;
  const int code = datastore::InjectorCode(name);
  TStreamDati& data = Data();
  const auto apply = [&] {
    data.SetInjectorType(kConfiguredInjector, code);
    confirmedInjector_ = data.GetInjectorType(kConfiguredInjector);
    return confirmedInjector_ == code;  // refused, as for the fuel
  };
  if (!TakePick(
          kTextInjectionChangeQuestion, [&] { return InjectorAllowed(code); }, apply,
          [&] { RestoreInjectorSelection(); }))
    return;
  vehicle::BaseReload reload(Host(), *wait_);
  const bool keptSensor = data.GetMapSensorParam(4) == kKeptSensorOffset &&
                          data.GetMapSensorParam(5) == kKeptSensorGain;
  LoadFuelGroup(reload, false);
  if (keptSensor) {
    for (const auto& [index, value] : kKeptSensorParams) data.SetMapSensorParam(index, value);
    data.SetOption(kOptionMapSensorPair, true);
    data.SetOption(kOptionOtherMapSensor, false);
  }
  reload.Finish();
  ShowStep();
}

void CambioGasPage::ComboRiduttoreEnter() {
  const int index = ComboRiduttore->currentIndex();
  if (index < 0 || index == confirmedReducer_) return;
  if (!TakePick(kTextInjectionChangeQuestion, kAnyPick, kAnyPick,
                [&] { ComboRiduttore->setCurrentIndex(confirmedReducer_); }))
    return;
  {
    LongOperation operation(Host());
    repaint();
    confirmedReducer_ = index;
    TStreamDati& data = Data();
    const vehicle::ReducerTable& table =
        vehicle::ReducerTables(SwitchedReducers())[static_cast<std::size_t>(index)];
    for (int i = 0; i < vehicle::kReducerPoints; ++i) {
      data.SetGasTableAxis(i, table.axis[static_cast<std::size_t>(i)]);
      data.SetGasTableValue(i, table.values[static_cast<std::size_t>(i)]);
    }
    Host().Services().clock.Sleep(kSettleMs);
  }
  ShowStep();
}
