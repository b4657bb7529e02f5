/*
 * Implements the live-value rules shared by the windows: a ten-slot running mean of the gas
 * pressure, and the lambda colour, where JudgeLambda decides whether the probe counts and
 * LambdaReadsGood picks the side.
 */
#include "link/LiveReadings.h"

#include <numeric>

namespace liverecord {
namespace {

constexpr int kMilliPerHundredth = 10;
constexpr int kWideBandProbeType = 2;
constexpr double kWideBandLeanVolts = 0.55;

}  // namespace

int PressureRing::Add(int milliBar) {
  // Integer division truncates: 1234 mBar is stored as 123 hundredths.
  samples_[static_cast<std::size_t>(next_)] = milliBar / kMilliPerHundredth;
  next_ = (next_ + 1) % kSamples;
  // The mean is taken over all ten slots, including zeros not yet overwritten.
  average_ = std::accumulate(samples_.begin(), samples_.end(), 0) / kSamples;
  return average_;
}

LambdaColour JudgeLambda(const LambdaJudgement& judgement, double volts, bool active) {
  if (!active || (judgement.probeConfigFlag && !judgement.probeEnabled))
    return LambdaColour::ButtonFace;
  return LambdaReadsGood(volts, judgement.threshold, judgement.inverted, judgement.probeConfigFlag,
                         judgement.probeType)
             ? LambdaColour::Green
             : LambdaColour::Red;
}

bool LambdaReadsGood(double volts, double threshold, bool inverted, bool probeConfigFlag,
                     int probeType) {
  if (probeConfigFlag && probeType == kWideBandProbeType) return volts < kWideBandLeanVolts;
  return inverted ? volts > threshold : volts < threshold;
}

}  // namespace liverecord
