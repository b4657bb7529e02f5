/*
 * Checks for an injector type change: the codes the personalisation offers, whether a pick
 * disagrees with the detected hardware, and whether the firmware allows code 23.
 */
#include "vehicle/pages/InjectorChangeRules.h"

#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"

namespace vehicle {
namespace {

constexpr int kEndOfInjectorList = 255;
// The personalisation library's list is short; a library that never ends it stops here.
constexpr int kMaxOfferedInjectors = 256;
constexpr int kHardwareReportsInjector = 1;
constexpr int kInjectorFamilyMask = 63;
constexpr int kCodeNeedingNewFirmware = 23;
constexpr int kModelWithOwnFirmwareLine = 31;
constexpr FirmwareVersion kMinimumFirmware = {4, 6};
constexpr int kMinimumOwnLineMajor = 10;

}  // namespace

std::vector<int> OfferedInjectorCodes(const Personalisation& personalisation) {
  std::vector<int> codes;
  const int programme = personalisation.GetPersProg();
  // Stops at the first 255, which is left out, or after 256 entries.
  for (int i = 0; i < kMaxOfferedInjectors; ++i) {
    const int code = personalisation.GetDefInjType(programme, i);
    if (code == kEndOfInjectorList) break;
    codes.push_back(code);
  }
  return codes;
}

bool InjectorMismatchesHardware(int hardwareLevel, int pickedCode, int detectedType) {
  // Only level 1 compares; the mask keeps the low six bits, so code 87 (64 + 23) matches detected
  // type 23.
  return hardwareLevel == kHardwareReportsInjector &&
         (pickedCode & kInjectorFamilyMask) != detectedType;
}

std::optional<int> InjectorFirmwareRefusal(int pickedCode, int model, FirmwareVersion firmware) {
  if (pickedCode != kCodeNeedingNewFirmware) return std::nullopt;
  if (model == kModelWithOwnFirmwareLine) {
    // Only the major number counts here: {9, 99} is refused, {10, 0} passes.
    if (firmware.major < kMinimumOwnLineMajor) return kTextInjectorNeedsFirmware10;
    return std::nullopt;
  }
  // Other models need {4, 6}: {4, 5} and {3, 9} are refused, {4, 6} and {5, 0} pass.
  if (firmware.major < kMinimumFirmware.major ||
      (firmware.major == kMinimumFirmware.major && firmware.minor < kMinimumFirmware.minor))
    return kTextInjectorNeedsFirmware406;
  return std::nullopt;
}

}  // namespace vehicle
