/*
 * Decides from the probe facts which second-bank items are shown and whether bank 1 is centred,
 * and how many lambda types a model's list holds.
 */
#include "vehicle/common/BankLayout.h"

namespace vehicle {
namespace {

constexpr int kModelWithoutSecondLambda = 50;
constexpr int kSecondBankProbeCount = 2;
constexpr int kVoltageProbeTypes = 4;

}  // namespace

BankLayout DecideBankLayout(const BankFacts& facts) {
  BankLayout layout{};
  if (facts.twoProbes) {
    // With two probes, the second lambda is hidden only on model 50 when the probe flag is clear.
    layout.lambda2Shown = facts.probeConfigFlag || facts.model != kModelWithoutSecondLambda;
    layout.bank2TimesShown = true;
    layout.bank1Centred = false;
  } else {
    layout.lambda2Shown = facts.probeConfigFlag;
    layout.bank2TimesShown = false;
    layout.bank1Centred = true;
  }
  layout.correctionShown = facts.probeCount == kSecondBankProbeCount;
  return layout;
}

int LambdaTypeItemCount(int model) {
  // Model 50 gets four items; every other model gets five.
  return model == kModelWithoutSecondLambda ? kVoltageProbeTypes : kVoltageProbeTypes + 1;
}

}  // namespace vehicle
