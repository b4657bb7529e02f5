/*
 * Builds the live values record as a zeroed byte vector filled at the offsets in `live`; bytes no
 * field writes stay zero. Put8 and Put16 clamp before storing, Put16 writes the low byte first.
 * Probe bytes are synthesised from the configured probe type's voltage range, the MAP byte follows
 * the pressure-sensor scale, and injection times are converted to whole time units.
 */
#include "unit/LiveRecord.h"

#include <algorithm>
#include <cmath>

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "unit/UnitConfiguration.h"

namespace {

using datastore::kParamLambdaType;
// Masked out of the lambda type before the range lookup, so 0x42 finds type 2.
constexpr int kProbeTypeIgnoredBit = 0x40;
using datastore::kParamMapSensor;
// Offsets the second probe's swing so the two probes do not switch in step.
constexpr double kSecondProbePhase = 0.9;
constexpr double kColdProbeShare = 0.45;  // a cold probe sits near the middle of its range

// Output range of each probe type (parameter 4 with bit 6 ignored); an inverted probe reads
// high when lean.
struct ProbeRange {
  int type;
  double lowV;
  double highV;
  bool inverted;
};
// An unlisted type falls back to the first entry.
constexpr ProbeRange kProbeRanges[] = {
    {2, 0.10, 0.85, false},    // 0 - 1 V
    {40, 0.50, 4.50, false},   // 0 - 5 V
    {25, 0.50, 4.50, true},    // 5 - 0 V
    {4, 0.85, 1.55, false},    // 0.8 - 1.6 V
    {136, 2.20, 2.80, false},  // wide band
};
constexpr ProbeRange kNarrowBand = kProbeRanges[0];

void Put8(std::vector<std::uint8_t>& out, int at, int value) {
  // Out-of-range values become 0 or 255 instead of wrapping.
  out[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void Put16(std::vector<std::uint8_t>& out, int at, int value, int low, int high) {
  // Clamping to -32768..32767 then casting stores two's complement: -1000 becomes 0xFC18, written
  // as 0x18 then 0xFC.
  const auto bits = static_cast<std::uint16_t>(std::clamp(value, low, high));
  out[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(bits & 0xFF);
  out[static_cast<std::size_t>(at) + 1] = static_cast<std::uint8_t>(bits >> 8);
}

// Probe output in volts x 255 / 5. Rich and lean alternate sharply as the loop swings.
int ProbeRaw(const ProbeRange& range, bool active, bool running, double phase) {
  double share = kColdProbeShare;
  // tanh(3 sin φ) keeps the share near 0 or 1 most of the cycle and passes 0.5 at φ = 0.
  if (active) share = 0.5 + 0.5 * std::tanh(3.0 * std::sin(phase));
  // A stopped engine reads the low end, or the high end on an inverted probe.
  if (!running) share = 0;
  const double span = range.highV - range.lowV;
  const double volts = range.inverted ? range.highV - share * span : range.lowV + share * span;
  // Narrow band at full share: 0.85 V × 51 = 43.35, stored as 43.
  return static_cast<int>(std::lround(volts * 255.0 / 5.0));
}

const ProbeRange& ProbeRangeOf(const ParameterStore& store) {
  const int type = store.ScalarOr(kParamLambdaType, 0) & ~kProbeTypeIgnoredBit;
  const auto it = std::find_if(std::begin(kProbeRanges), std::end(kProbeRanges),
                               [type](const ProbeRange& r) { return r.type == type; });
  return it != std::end(kProbeRanges) ? *it : kNarrowBand;
}

// The MAP byte on the scale the tool decodes: fixed (option 12), or by the sensor settings
// (offset element 2, slope element 3 of parameter 1656).
int MapRaw(const ParameterStore& store, double bar) {
  const double offset = store.ElementOr(kParamMapSensor, 2, 0);
  const double slope = store.ElementOr(kParamMapSensor, 3, 0);
  // A slope of zero or below takes the fixed scale, which also keeps the division below from
  // failing.
  if (UnitOption(store, datastore::kOptionFixedMapScale) || slope <= 0) {
    // 1.0 bar gives (100 − 10) × 1020 / 1000 = 91.8, truncated to 91.
    return static_cast<int>((bar * 100 - 10) * 1020 / 1000);
  }
  // With offset 100 and slope 500, 1.0 bar also gives 91.
  return static_cast<int>((bar * 100 - offset * 0.1) * 1020 / (2 * slope));
}

}  // namespace

std::vector<std::uint8_t> EncodeLiveRecord(const EngineState& engine, const GasControlState& gas,
                                           const ParameterStore& store) {
  std::vector<std::uint8_t> out(live::kSize, 0);
  const double unitMs = TimeUnitMs(store);
  // Rounds to the nearest time unit.
  const auto times = [unitMs](double ms) { return static_cast<int>(std::lround(ms / unitMs)); };
  const ProbeRange& probe = ProbeRangeOf(store);
  const SensorReadings sensors = ReadSensors(engine, store);

  Put16(out, live::kRpm, static_cast<int>(std::lround(engine.rpm)), 0, 0xFFFF);
  Put8(out, live::kLambda1, ProbeRaw(probe, gas.lambda1Active, engine.running, engine.lambdaPhase));
  Put8(out, live::kMap, MapRaw(store, engine.mapBar));
  Put16(out, live::kGasTime, times(gas.gasMs), 0, 0xFFFF);
  Put16(out, live::kPetrolTime, times(engine.petrolMs), 0, 0xFFFF);
  Put8(out, live::kAuxiliary, engine.accelerating ? live::kEnrichmentBit : 0);

  std::uint8_t status = 0;
  // The open-loop bit is set only while the engine runs.
  if (gas.openLoop && engine.running) status |= live::kOpenLoopBit;
  if (engine.cutoff) status |= live::kCutoffBit;
  if (gas.fuel == Fuel::Gas) status |= live::kOnGasBit;
  if (gas.lambda1Active) status |= live::kLambda1ActiveBit;
  if (gas.lambda2Active) status |= live::kLambda2ActiveBit;
  if (gas.synchronised) status |= live::kSynchronisedBit;
  Put8(out, live::kStatus, status);

  Put8(out, live::kReducerTemp, sensors.reducerRaw);
  // The level is truncated, not rounded.
  Put8(out, live::kGasLevel, static_cast<int>(gas.gasLevel));
  Put16(out, live::kGasPressure, static_cast<int>(std::lround(engine.gasPressureBar * 1000)),
        -32768, 32767);
  Put8(out, live::kGasTemp, sensors.gasRaw);
  Put16(out, live::kMapPressure, static_cast<int>(std::lround(engine.mapBar * 1000)), -32768,
        32767);
  Put8(out, live::kLambda2,
       ProbeRaw(probe, gas.lambda2Active, engine.running, engine.lambdaPhase + kSecondProbePhase));
  Put16(out, live::kGasTime2, times(gas.gasMs2), 0, 0xFFFF);
  // Bank 2 reports the same petrol time as bank 1.
  Put16(out, live::kPetrolTime2, times(engine.petrolMs), 0, 0xFFFF);
  return out;
}
