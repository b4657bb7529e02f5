#pragma once

#include "contracts/UnitOptions.h"

// The store's options, injector elements and personalisation feature masks that the installation
// tabs act on, named once.
namespace vehicle {

// GetOption / SetOption numbers.
using datastore::kOptionButtonOnlySwitch;
using datastore::kOptionEarlyValves;
using datastore::kOptionExtraInjectionsIgnored;
using datastore::kOptionFullGroup;
using datastore::kOptionMapSensorPair;
using datastore::kOptionMonofuel;
using datastore::kOptionNaturalGas;
using datastore::kOptionOtherMapSensor;
using datastore::kOptionPetrolAtIdle;
using datastore::kOptionSelfDiagnosis;

// GetInjectorType / SetInjectorType elements.
inline constexpr int kDetectedInjector = 0;
inline constexpr int kConfiguredInjector = 1;

// Feature masks of the personalisation.
inline constexpr unsigned kFeatureInjectorNames = 4;  // the second names of codes 0 and 22
inline constexpr unsigned kFeatureReducer = 32;       // reducers "STD", "MP", "HP"
inline constexpr unsigned kFeature512 =
    512;  // with 32: the reducer selector; alone: firmware check
// Mask 4 again, on model-50 units: the level type "Solo riserva" and the switch type list.
inline constexpr unsigned kFeatureModel50Extras = kFeatureInjectorNames;
// Hides the pressure sensor list.
inline constexpr unsigned kFeatureNoMapSensorList = 4096;

// The unit settles this long after an option or injector write before a reload starts.
inline constexpr int kSettleMs = 200;

}  // namespace vehicle
