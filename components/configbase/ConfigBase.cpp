// The base-configuration library: numbers the base configuration of every model, fuel, mode and
// injector combination and hands out the resources stored under those numbers.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "contracts/ConfigBaseExports.h"
#include "contracts/ResourceNumbers.h"
#include "contracts/StoredResources.h"

extern "C" {

__attribute__((visibility("default"))) int _GetResourceId(int model, int fuel, int mode,
                                                          int injectorType, int /*customer*/) {
  return configbase::ResourceNumber(model, fuel, mode, injectorType);
}

__attribute__((visibility("default"))) int _GetCalibratingId(int model) {
  return configbase::CalibratingNumber(model);
}

__attribute__((visibility("default"))) int _GetResourceBytes(int number, int kind,
                                                             const std::uint8_t** bytes) {
  if (bytes != nullptr) *bytes = nullptr;
  const auto resources = configbase::StoredResources();
  const auto found =
      std::lower_bound(resources.begin(), resources.end(), std::pair{number, kind},
                       [](const configbase::StoredResource& r, const std::pair<int, int>& key) {
                         return std::pair{r.number, r.kind} < key;
                       });
  if (found == resources.end() || found->number != number || found->kind != kind) return 0;
  if (bytes != nullptr) *bytes = found->bytes;
  return found->size;
}

}  // extern "C"
