#pragma once

#include <cstdint>

#include "link/TemperatureCurves.h"
#include "persistence/KeyCatalogue.h"

namespace persistence {

// What a default needs to become a raw value: the run's time base and the two temperature
// curves as they stand when the entry is processed.
struct DefaultContext {
  unsigned timeBase;
  const datastore::TempCurve& reducerCurve;
  const datastore::TempCurve& motorCurve;
};

// The raw value of one catalogue default.
std::int32_t ResolveDefault(const DefaultValue& value, const DefaultContext& context);

}  // namespace persistence
