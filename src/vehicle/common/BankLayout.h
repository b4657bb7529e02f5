#pragma once

// Where the live bar shows the second lambda bank, and whether the lambda tab shows the
// second bank's correction, decided without the window.
namespace vehicle {

struct BankFacts {
  bool twoProbes;        // HasTwoProbes
  bool probeConfigFlag;  // the unit has the probe configuration parameter
  int model;
  int probeCount;  // GetProbeCount
};

struct BankLayout {
  bool lambda2Shown;     // the second lambda value and its label
  bool bank2TimesShown;  // the second bank's injection times
  bool bank1Centred;     // bank 1's times midway between the two places, not at their own
  bool correctionShown;  // the second bank's correction on the lambda tab
};

BankLayout DecideBankLayout(const BankFacts& facts);

// "0 - 1 Volt" ... "0.8 - 1.6 Volt", and "UEGO" except on model 50.
int LambdaTypeItemCount(int model);

}  // namespace vehicle
