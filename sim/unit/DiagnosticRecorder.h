#pragma once

#include <cstdint>
#include <vector>

#include "unit/GasControl.h"
#include "unit/ParameterStore.h"
#include "unit/VirtualEcuOptions.h"

// Keeps the unit's fault words (parameter 29, with the injector details 32 and 33) from a
// schedule of faults, and its operating times on gas and petrol (571, 572), which count in
// "long time" units of time base x 0.00025 x 20 minutes (12.8 minutes at the factory base).
class DiagnosticRecorder {
 public:
  explicit DiagnosticRecorder(std::vector<FaultEvent> schedule);

  // `poweredMs`: time since the unit was powered, which the schedule counts from.
  void Step(int ms, std::int64_t poweredMs, bool running, Fuel fuel, ParameterStore& store);
  bool FaultPresent(int fault, std::int64_t poweredMs) const;

  static constexpr int kMapSensorFault = 5;

 private:
  std::vector<FaultEvent> schedule_;
  double gasMs_ = 0;
  double petrolMs_ = 0;
};
