#pragma once

#include <array>

// Rules that every window showing the live values record applies the same way.
namespace liverecord {

// The last ten gas pressures in hundredths of a bar, all zero at first, and their integer mean:
// the first reading shows a tenth of the pressure and the true value after ten.
class PressureRing {
 public:
  static constexpr int kSamples = 10;

  // Takes a pressure in thousandths of a bar (truncated to hundredths); returns the new mean.
  int Add(int milliBar);
  int Average() const { return average_; }

 private:
  std::array<int, kSamples> samples_{};
  int next_ = 0;
  int average_ = 0;
};

enum class LambdaColour { ButtonFace, Green, Red };

// What a lambda indication is judged by, read from the data store when the window opens.
struct LambdaJudgement {
  float threshold = 0;  // volts, compared as the unit stores it, in single precision
  bool inverted = false;
  bool probeConfigFlag = false;
  bool probeEnabled = false;
  int probeType = 0;
};

// Button face while the unit does not use the probe (its active bit clear, or a probe
// configured as absent); otherwise green on the good side of the threshold, red on the other.
// A wide-band probe (type 2, known only with the probe configuration) is good below 0.55 V.
LambdaColour JudgeLambda(const LambdaJudgement& judgement, double volts, bool active);
// The good side of the threshold, without the question whether the probe is used at all.
bool LambdaReadsGood(double volts, double threshold, bool inverted, bool probeConfigFlag,
                     int probeType);

}  // namespace liverecord
