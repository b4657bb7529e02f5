// The base-configuration library: numbers the base configuration of every model, fuel, mode and
// injector combination and hands out the resources stored under those numbers.

#include <cstdint>

#include "ConfigBaseExports.h"

namespace {

// Models in the order of their resource blocks.
constexpr int kModels[] = {30, 31, 37, 38, 50};
constexpr int kBlockPerModel = 1024;

int ModelIndex(int model) {
  for (int i = 0; i < static_cast<int>(sizeof kModels / sizeof kModels[0]); ++i) {
    if (kModels[i] == model) return i;
  }
  return 0;  // an unknown model falls back to the first one
}

}  // namespace

extern "C" {

// Numbers are model block * 1024 + fuel * 512 + mode * 256 + injector code (low byte).
__attribute__((visibility("default"))) int _GetResourceId(int model, int fuel, int mode,
                                                          int injectorType, int /*customer*/) {
  return (ModelIndex(model) + 1) * kBlockPerModel + (fuel != 0 ? 512 : 0) + (mode != 0 ? 256 : 0) +
         (injectorType & 0xFF);
}

__attribute__((visibility("default"))) int _GetCalibratingId(int model) {
  return (ModelIndex(model) + 1) * kBlockPerModel;
}

__attribute__((visibility("default"))) int _GetResourceBytes(int /*number*/, int /*kind*/,
                                                             const std::uint8_t** bytes) {
  if (bytes != nullptr) *bytes = nullptr;
  return 0;
}

}  // extern "C"
