/*
 * Turns one catalogue default into its raw stored value. Times are converted with the run's time
 * base, and temperatures go through the reducer or motor curve.
 */
#include "persistence/CatalogueDefaults.h"

#include "link/ValueConversion.h"

namespace persistence {

namespace {
constexpr double kTenTimesScale = 10.0;
}

std::int32_t ResolveDefault(const DefaultValue& value, const DefaultContext& context) {
  switch (value.unit) {
    case DefaultUnit::Raw:
      return static_cast<std::int32_t>(value.value);
    case DefaultUnit::Milliseconds:
      return datastore::MillisecondsToTimeUnits(value.value, context.timeBase);
    case DefaultUnit::TenMilliseconds:
      // The value is divided by 10 before the millisecond conversion, so 25 is converted as 2.5.
      return datastore::MillisecondsToTimeUnits(value.value / kTenTimesScale, context.timeBase);
    case DefaultUnit::ReducerCelsius:
      return datastore::TemperatureToRaw(context.reducerCurve, value.value);
    case DefaultUnit::MotorCelsius:
      return datastore::TemperatureToRaw(context.motorCurve, value.value);
  }
  return 0;
}

}  // namespace persistence
