#pragma once

#include <array>

// How base configurations are numbered: one block of 1024 numbers per control-unit model, and
// inside it fuel * 512 + mode * 256 + injector code (low byte). The library's exports and the
// build-time generator of its resources share this one definition.
namespace configbase {

// Models in the order of their resource blocks.
inline constexpr std::array<int, 5> kModels = {30, 31, 37, 38, 50};
inline constexpr int kBlockPerModel = 1024;
inline constexpr int kFuelStep = 512;
inline constexpr int kModeStep = 256;
inline constexpr int kInjectorMask = 0xFF;

// Position of `model` in kModels; an unknown model falls back to the first one.
constexpr int ModelIndex(int model) {
  for (int i = 0; i < static_cast<int>(kModels.size()); ++i) {
    if (kModels[static_cast<std::size_t>(i)] == model) return i;
  }
  return 0;
}

// Any non-zero fuel or mode counts as 1.
constexpr int ResourceNumber(int model, int fuel, int mode, int injectorType) {
  return (ModelIndex(model) + 1) * kBlockPerModel + (fuel != 0 ? kFuelStep : 0) +
         (mode != 0 ? kModeStep : 0) + (injectorType & kInjectorMask);
}

constexpr int CalibratingNumber(int model) {
  return (ModelIndex(model) + 1) * kBlockPerModel;
}

}  // namespace configbase
