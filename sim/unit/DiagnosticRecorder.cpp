/*
 * Replays a fixed fault schedule into the unit's fault words and detail parameters, and adds
 * running time per fuel to the operating-time parameters. A fault's bit is only ever set, never
 * cleared, so it stays recorded after the fault ends. Time below one long-time unit waits in the
 * per-fuel counters.
 */
#include "unit/DiagnosticRecorder.h"

#include "contracts/ParameterNumbers.h"
#include "unit/UnitConfiguration.h"

namespace {

using datastore::kParamDiagTable1;
constexpr int kFaultWordCount = 5;
constexpr int kBitsPerWord = 8;
using datastore::kParamGasTime;
using datastore::kParamPetrolTime;
constexpr int kMinuteMs = 60000;

// Faults whose injector letters the unit keeps, and where.
struct FaultDetail {
  int fault;
  int parameter;
};
constexpr FaultDetail kDetails[] = {{0, 32}, {1, 33}};

// Adds the whole long-time units in `ms` to `parameter` and keeps the rest for later.
void CountTime(double& ms, int parameter, ParameterStore& store) {
  // Example: with a 10-minute unit (600000 ms), 1300000 ms adds 2 and leaves 100000 for later.
  const double unitMs = LongTimeUnitMinutes(store) * kMinuteMs;
  if (ms < unitMs) return;
  const auto units = static_cast<int>(ms / unitMs);
  ms -= units * unitMs;
  store.SetValue(parameter, store.ScalarOr(parameter, 0) + units);
}

}  // namespace

std::vector<FaultEvent> DemoFaultSchedule() {
  return {{2 * kMinuteMs, 4, 0, -1}, {5 * kMinuteMs, 0, 0x05, -1}};
}

DiagnosticRecorder::DiagnosticRecorder(std::vector<FaultEvent> schedule)
    : schedule_(std::move(schedule)) {}

bool DiagnosticRecorder::FaultPresent(int fault, std::int64_t poweredMs) const {
  for (const FaultEvent& event : schedule_) {
    const bool started = poweredMs >= event.atMs;
    // A negative duration never ends the fault; otherwise it is present from atMs up to, but not
    // including, atMs plus durationMs.
    const bool over =
        event.durationMs >= 0 && poweredMs >= std::int64_t{event.atMs} + event.durationMs;
    if (event.fault == fault && started && !over) return true;
  }
  return false;
}

void DiagnosticRecorder::Step(int ms, std::int64_t poweredMs, bool running, Fuel fuel,
                              ParameterStore& store) {
  for (const FaultEvent& event : schedule_) {
    // Eight faults per word: fault 4 sets bit 0x10 of word 0, fault 13 bit 0x20 of word 1; faults
    // outside the five words are skipped.
    const int word = event.fault / kBitsPerWord;
    if (word < 0 || word >= kFaultWordCount || !FaultPresent(event.fault, poweredMs)) continue;
    const int bit = 1 << (event.fault % kBitsPerWord);
    store.Set(kParamDiagTable1, 0, word, store.ElementOr(kParamDiagTable1, word, 0) | bit);
    for (const FaultDetail& detail : kDetails) {
      if (detail.fault == event.fault) {
        store.SetValue(detail.parameter, store.ScalarOr(detail.parameter, 0) | event.detail);
      }
    }
  }
  if (!running) return;
  // Only the fuel in use counts, and only while the engine runs.
  double& counter = fuel == Fuel::Gas ? gasMs_ : petrolMs_;
  counter += ms;
  CountTime(counter, fuel == Fuel::Gas ? kParamGasTime : kParamPetrolTime, store);
}
