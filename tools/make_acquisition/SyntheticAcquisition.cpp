/*
 * Makes a reproducible engine recording sample by sample and writes a run of them to an
 * acquisition file. Each sample depends only on its index: the time comes from the index, and
 * every random term is a hash of the index and a channel number, so samples can be made in any
 * order. A slowly varying load between 0 and 1 drives the engine speed and the gas and petrol
 * times. Two exponential warm-up curves give the temperatures, and a rich/lean flag shared by both
 * probes sets their voltages. WriteSyntheticAcquisition builds all samples in memory and hands
 * them to WriteAcquisitionFile.
 */
#include "SyntheticAcquisition.h"

#include <cmath>
#include <cstdint>

namespace {

// Milliseconds between samples: index 5 is at 1000 ms, or 1.0 s.
constexpr int kSampleMs = 200;
constexpr int kTwoProbes = 2;

// A fixed pseudo-random number in [0, 1) for a sample and a channel (a hash, so that any index can
// be made on its own).
double Noise(std::size_t index, unsigned channel) {
  // Unsigned arithmetic wraps modulo 2^64, so the mixing never overflows into undefined behaviour.
  std::uint64_t x = index * 0x9E3779B97F4A7C15ULL + channel * 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 31;
  x *= 0x94D049BB133111EBULL;
  x ^= x >> 29;
  // The top 53 bits are divided by 2^53, which gives a double in [0, 1) that never reaches 1.
  return static_cast<double>(x >> 11) / static_cast<double>(1ULL << 53);
}

double Hundredths(double volts) {
  // Truncates toward zero rather than rounding: 0.789 V becomes 0.78.
  return std::trunc(volts * 100) / 100;
}

double Warm(double seconds, double from, double to, double minutes) {
  // Starts at `from` when seconds is 0 and approaches `to` with a time constant of `minutes`. For
  // example, Warm(300, 20, 80, 5) = 80 - 60·e^-1 ≈ 57.9.
  return to - (to - from) * std::exp(-seconds / (60 * minutes));
}

}  // namespace

AcquisitionSample SyntheticSample(std::size_t index) {
  const double seconds = static_cast<double>(index) * kSampleMs / 1000;
  // The product of two sines lies in [-1, 1], so load stays in [0, 1]. The slower 53 s factor
  // modulates the faster 7 s swing.
  const double load = 0.5 + 0.5 * std::sin(seconds / 7.0) * std::sin(seconds / 53.0);
  // With load in [0, 1] and noise below 1, the speed stays within 800 to 3640.
  const double rpm = std::round(800 + 2800 * load + 40 * Noise(index, 0));
  const double gas = 2.0 + 6.0 * load + 0.2 * Noise(index, 1);
  const double petrol = gas * 0.8 + 0.1 * Noise(index, 2);
  // Dividing the index by 5 keeps one noise value for five 200 ms samples. Both probes read this
  // single flag, so they switch together.
  const bool rich = Noise(index / 5, 3) > 0.5;  // the probe switches about once a second
  AcquisitionSample sample{};
  // Slot 0 holds the sample time in milliseconds, not seconds.
  sample[0] = static_cast<double>(index) * kSampleMs;
  sample[1] = rpm;
  sample[2] = Hundredths(rich ? 0.75 + 0.1 * Noise(index, 4) : 0.12 + 0.1 * Noise(index, 4));
  sample[3] = std::round(gas * 1000) / 1000;
  sample[4] = std::round(petrol * 1000) / 1000;
  sample[5] = std::round((1.05 + 0.1 * load + 0.02 * Noise(index, 5)) * 1000) / 1000;
  // Coolant-like curve from 20 to 80 with a 5-minute constant, truncated to whole degrees. It
  // reads 57 after 300 s.
  sample[6] = std::trunc(Warm(seconds, 20, 80, 5));
  sample[7] = std::trunc(Warm(seconds, 15, 45, 12));
  sample[8] = Hundredths(rich ? 0.72 + 0.1 * Noise(index, 6) : 0.15 + 0.1 * Noise(index, 6));
  sample[9] = std::round((gas + 0.1 * Noise(index, 7)) * 1000) / 1000;
  sample[10] = std::round((petrol + 0.1 * Noise(index, 8)) * 1000) / 1000;
  return sample;
}

bool WriteSyntheticAcquisition(const QString& path, std::size_t samples) {
  std::vector<AcquisitionSample> all;
  // Every sample is held in memory before writing, so memory grows with `samples`.
  all.reserve(samples);
  for (std::size_t i = 0; i < samples; ++i) all.push_back(SyntheticSample(i));
  // The result is whatever WriteAcquisitionFile returns, and it always declares two probes.
  return WriteAcquisitionFile(path, kTwoProbes, "Monday, 1 January 2024 10:00:00", all);
}
