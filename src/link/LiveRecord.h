#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/TemperatureCurves.h"

namespace liverecord {

// The live values record (live code 1) in engineering units, shared by the live display and
// the live bar of the vehicle configuration window.
struct LiveValues {
  int rpm = 0;
  double lambda1Volts = 0;
  int mapRaw = 0;  // on the pressure sensor's scale; the window converts it by its settings
  double gasMs = 0;
  double petrolMs = 0;
  int auxiliary = 0;  // signed; bit 0: acceleration enrichment
  int status = 0;     // the bits below
  // Empty for a raw byte of 0: no sensor ("n.d." on the live bar, 0 degrees on the display).
  std::optional<double> reducerCelsius;
  int gasLevel = 0;
  int gasPressureMilliBar = 0;  // thousandths of a bar, signed
  std::optional<double> gasCelsius;
  int mapPressureMilliBar = 0;  // thousandths of a bar, signed
  // Second bank: empty when the record ends before the field (a short record).
  std::optional<double> lambda2Volts;
  std::optional<double> gasMs2;
  std::optional<double> petrolMs2;
};

inline constexpr int kOpenLoopBit = 0x02;
inline constexpr int kCutoffBit = 0x04;
inline constexpr int kOnGasBit = 0x10;
inline constexpr int kLambda1ActiveBit = 0x20;
inline constexpr int kLambda2ActiveBit = 0x40;
// The unit follows the petrol unit's injection sequence; learning the sequence needs it.
inline constexpr int kSequenceRecognisedBit = 0x80;

// Bytes up to the last field every record carries (the manifold pressure).
inline constexpr int kFixedRecordLength = 19;

// What the data store knows that the decoding needs.
struct LiveFacts {
  unsigned timeBase = 0;  // parameter 633; 0 counts as unknown
  const datastore::TempCurve& reducerCurve;
  const datastore::TempCurve& gasCurve;
};

// `record`: the bytes of the last live read, as many as the library reported. Nothing when it
// is shorter than the fixed part, so that the caller keeps its last values.
std::optional<LiveValues> DecodeLiveRecord(std::span<const std::uint8_t> record,
                                           const LiveFacts& facts);

}  // namespace liverecord
