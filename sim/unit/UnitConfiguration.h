#pragma once

#include "unit/EngineModel.h"
#include "unit/ParameterStore.h"

// How the unit reads its own configuration.

// Bit 7 of parameter 53 (the title's status byte): the configuration is certified.
inline constexpr int kCertifiedBit = 0x80;

// Option n (0 ... 20) of the two option words of parameter 515; false for any other n.
bool UnitOption(const ParameterStore& store, int option);

// Option word A bit 2: a single lambda probe is fitted.
bool HasOneProbe(const ParameterStore& store);

// Milliseconds of one raw time unit (time base parameter 633 x 0.00025 x 0.004).
double TimeUnitMs(const ParameterStore& store);
// Minutes of one raw "long time" unit (time base x 0.00025 x 20): operating times count in it.
double LongTimeUnitMinutes(const ParameterStore& store);

// Temperatures as the sensors report them: the reducer through the sensor type of parameter
// 134, the gas through the unit's own table when option 10 is set, else the standard sensor.
// Raw 0 means "no sensor" to the tool, so a reading is never below 1.
struct SensorReadings {
  int reducerRaw = 0;
  int gasRaw = 0;
};
SensorReadings ReadSensors(const EngineState& engine, const ParameterStore& store);
