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

// GetInjectorType / SetInjectorType elements.
inline constexpr int kDetectedInjector = 0;
inline constexpr int kConfiguredInjector = 1;

// Feature masks of the personalisation.
inline constexpr unsigned kFeatureInjectorNames = 4;  // the second names of codes 0 and 22
inline constexpr unsigned kFeatureReducer = 32;       // reducers "STD", "MP", "HP"
inline constexpr unsigned kFeature512 =
    512;  // with 32: the reducer selector; alone: firmware check

// The unit settles this long after an option or injector write before a reload starts.
inline constexpr int kSettleMs = 200;

}  // namespace vehicle
