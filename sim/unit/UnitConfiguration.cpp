/*
 * Answers configuration questions from the ParameterStore: option bits, the lengths of the raw
 * time units, and the raw sensor bytes for the engine model's current temperatures. Every read
 * goes through ElementOr or ScalarOr, so a parameter the unit does not hold gives a default
 * instead of failing.
 */
#include "unit/UnitConfiguration.h"

#include <algorithm>

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "unit/TemperatureCurve.h"

namespace {

using datastore::kOptionUnitTemperatureTable;
using datastore::kParamOptionWords;
using datastore::kParamReducerSensorType;
using datastore::kParamTimeBase;
constexpr int kOneProbeBit = 2;

// An option word that is not held reads as 0, so each of its bits is false.
bool WordBit(const ParameterStore& store, int word, int bit) {
  return (static_cast<std::uint32_t>(store.ElementOr(kParamOptionWords, word, 0)) >> bit) & 1u;
}

// The time base, or the factory one when the unit holds a useless value.
double TimeBase(const ParameterStore& store) {
  const int timeBase = store.ScalarOr(kParamTimeBase, kFactoryTimeBase);
  // A zero or negative time base would make both unit lengths zero or negative, so it reverts to
  // 2560.
  return timeBase > 0 ? timeBase : kFactoryTimeBase;
}

}  // namespace

bool UnitOption(const ParameterStore& store, int option) {
  const std::optional<datastore::OptionBit> at = datastore::OptionBitOf(option);
  return at && WordBit(store, at->word, at->bit);
}

bool HasOneProbe(const ParameterStore& store) {
  return WordBit(store, 0, kOneProbeBit);
}

double TimeUnitMs(const ParameterStore& store) {
  return TimeBase(store) * 0.00025 * 0.004;
}

double LongTimeUnitMinutes(const ParameterStore& store) {
  // With the factory base: 2560 x 0.00025 x 20 = 12.8 minutes per unit.
  return TimeBase(store) * 0.00025 * 20;
}

SensorReadings ReadSensors(const EngineState& engine, const ParameterStore& store) {
  const TemperatureCurve reducer =
      TemperatureCurve::ReducerSensor(store.ScalarOr(kParamReducerSensorType, 0));
  const TemperatureCurve gas = UnitOption(store, kOptionUnitTemperatureTable)
                                   ? TemperatureCurve::UnitTable(store)
                                   : TemperatureCurve::ReducerSensor(0);
  // Each curve is built anew on every call, so a change to the sensor type, option 10 or the
  // unit's table takes effect on the next reading.
  return {std::max(1, reducer.Raw(engine.reducerC)), std::max(1, gas.Raw(engine.gasC))};
}
