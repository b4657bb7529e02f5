#include "unit/UnitConfiguration.h"

#include <algorithm>

#include "link/ParameterNumbers.h"
#include "unit/TemperatureCurve.h"

namespace {

using datastore::kParamOptionWords;
using datastore::kParamReducerSensorType;
using datastore::kParamTimeBase;
constexpr int kUnitTableOption = 10;
constexpr int kOneProbeBit = 2;

// Word (0 = A, 1 = B) and bit of each option number.
struct OptionBit {
  int word;
  int bit;
};
constexpr OptionBit kOptionBits[] = {
    {0, 8}, {0, 1}, {0, 9},  {0, 10}, {0, 11}, {0, 12}, {0, 14}, {0, 15}, {1, 0}, {1, 1}, {1, 2},
    {1, 3}, {0, 3}, {0, 13}, {0, 4},  {1, 4},  {1, 5},  {1, 10}, {0, 6},  {0, 7}, {1, 8},
};

bool WordBit(const ParameterStore& store, int word, int bit) {
  return (static_cast<std::uint32_t>(store.ElementOr(kParamOptionWords, word, 0)) >> bit) & 1u;
}

// The time base, or the factory one when the unit holds a useless value.
double TimeBase(const ParameterStore& store) {
  const int timeBase = store.ScalarOr(kParamTimeBase, kFactoryTimeBase);
  return timeBase > 0 ? timeBase : kFactoryTimeBase;
}

}  // namespace

bool UnitOption(const ParameterStore& store, int option) {
  if (option < 0 || option >= static_cast<int>(std::size(kOptionBits))) return false;
  const OptionBit& at = kOptionBits[option];
  return WordBit(store, at.word, at.bit);
}

bool HasOneProbe(const ParameterStore& store) {
  return WordBit(store, 0, kOneProbeBit);
}

double TimeUnitMs(const ParameterStore& store) {
  return TimeBase(store) * 0.00025 * 0.004;
}

double LongTimeUnitMinutes(const ParameterStore& store) {
  return TimeBase(store) * 0.00025 * 20;
}

SensorReadings ReadSensors(const EngineState& engine, const ParameterStore& store) {
  const TemperatureCurve reducer =
      TemperatureCurve::ReducerSensor(store.ScalarOr(kParamReducerSensorType, 0));
  const TemperatureCurve gas = UnitOption(store, kUnitTableOption)
                                   ? TemperatureCurve::UnitTable(store)
                                   : TemperatureCurve::ReducerSensor(0);
  return {std::max(1, reducer.Raw(engine.reducerC)), std::max(1, gas.Raw(engine.gasC))};
}
