#pragma once

// The exports of the base-configuration library libConfigBase.so, all with C linkage.
//
//   int _GetResourceId(int model, int fuel, int mode, int injectorType, int customerCode)
//       number of the base configuration for that combination (fuel: 0 LPG, 1 natural gas;
//       mode: the mode option the caller asks with)
//   int _GetCalibratingId(int model)   exported for completeness; the tool never calls it
//   int _GetResourceBytes(int number, int kind, const uint8_t** bytes)
//       the bytes of resource `number` of `kind` and their size; 0 (and *bytes = nullptr)
//       when the library has no such resource; `bytes` may be null to ask for the size only

#include <cstdint>

inline constexpr int kConfigResourceScrambled = 1;  // a scrambled configuration file
inline constexpr int kConfigResourceSecure = 2;     // an encrypted (protected) resource

extern "C" {
using GetResourceIdFn = int (*)(int, int, int, int, int);
using GetCalibratingIdFn = int (*)(int);
using GetConfigResourceBytesFn = int (*)(int, int, const std::uint8_t**);
}
