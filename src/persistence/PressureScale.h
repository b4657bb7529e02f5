#pragma once

#include <array>
#include <cstdint>

// The pressure coefficients exist in two scales: one signed byte each, or a word 30 times
// larger. The data store keeps them with a flag telling which scale they are in.
namespace persistence {

inline constexpr int kPressureCoefficients = 15;
inline constexpr int kWordsPerByteStep = 30;

struct PressureCoefficients {
  std::array<std::int32_t, kPressureCoefficients> values{};
  bool byteScale = true;
};

// Byte scale: each word divided by 30 toward zero and clamped to -128 ... 127. A set already in
// byte scale is left alone.
void ToByteScale(PressureCoefficients& coefficients);

// Word scale: each byte times 30, saturated to the 32-bit range. A set already in word scale is
// left alone.
void ToWordScale(PressureCoefficients& coefficients);

}  // namespace persistence
