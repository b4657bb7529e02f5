#pragma once

#include <cstdint>
#include <vector>

#include "unit/EngineModel.h"
#include "unit/GasControl.h"
#include "unit/ParameterStore.h"

// The live values record (live code 1): 50 bytes, little-endian.
namespace live {
inline constexpr int kSize = 50;
inline constexpr int kRpm = 0;           // u16
inline constexpr int kLambda1 = 2;       // u8, volts x 255 / 5
inline constexpr int kMap = 3;           // u8, manifold pressure on the sensor's scale
inline constexpr int kGasTime = 6;       // u16, raw time units
inline constexpr int kPetrolTime = 8;    // u16
inline constexpr int kAuxiliary = 10;    // s8, bit 0: acceleration enrichment
inline constexpr int kStatus = 11;       // u8, bits below
inline constexpr int kReducerTemp = 12;  // u8, raw on the reducer sensor curve
inline constexpr int kGasLevel = 13;     // u8
inline constexpr int kGasPressure = 14;  // s16, thousandths of a bar
inline constexpr int kGasTemp = 16;      // u8, raw on the second temperature curve
inline constexpr int kMapPressure = 17;  // s16, manifold pressure, thousandths of a bar
inline constexpr int kLambda2 = 21;      // u8
inline constexpr int kGasTime2 = 24;     // u16, second bank
inline constexpr int kPetrolTime2 = 28;  // u16, second bank

inline constexpr std::uint8_t kOpenLoopBit = 0x02;
inline constexpr std::uint8_t kCutoffBit = 0x04;
inline constexpr std::uint8_t kOnGasBit = 0x10;
inline constexpr std::uint8_t kLambda1ActiveBit = 0x20;
inline constexpr std::uint8_t kLambda2ActiveBit = 0x40;
inline constexpr std::uint8_t kSynchronisedBit = 0x80;
inline constexpr std::uint8_t kEnrichmentBit = 0x01;
}  // namespace live

// Builds the live values record from the engine, the gas control and the configuration (probe
// type, sensor curves, pressure sensor scale, time base).
std::vector<std::uint8_t> EncodeLiveRecord(const EngineState& engine, const GasControlState& gas,
                                           const ParameterStore& store);
