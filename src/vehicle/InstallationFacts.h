#pragma once

// The store's options, injector elements and personalisation feature masks that the installation
// tabs act on, named once.
namespace vehicle {

// GetOption / SetOption numbers.
inline constexpr int kOptionMonofuel = 0;    // a gas-only installation
inline constexpr int kOptionNaturalGas = 1;  // clear: LPG
inline constexpr int kOptionOtherMapSensor = 13;
inline constexpr int kOptionMapSensorPair = 14;
inline constexpr int kOptionFullGroup = 18;  // clear: sequential injection

// Set: the unit ignores extra injections (the carburation tab's sensitivity box is clear).
inline constexpr int kOptionExtraInjectionsIgnored = 2;
// The options of tabs "Livello GAS" and "Gas/benzina".
// Set: the unit can drive the rear solenoid valve on a wire of its own.
inline constexpr int kOptionRearValveWire = 11;
// Set: a push-button change-over switch without the level indicator.
inline constexpr int kOptionButtonOnlySwitch = 17;
// Set: the gas solenoid valves open early.
inline constexpr int kOptionEarlyValves = 19;
// Set: the engine runs on petrol at idle.
inline constexpr int kOptionPetrolAtIdle = 20;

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
