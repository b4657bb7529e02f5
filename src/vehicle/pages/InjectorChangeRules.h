#pragma once

#include <optional>
#include <vector>

class Personalisation;

// The checks before the injector type of an installation changes, without the window.
namespace vehicle {

// The codes the injector list offers, in order: the personalisation's default injector types
// of its programme, up to the first 255.
std::vector<int> OfferedInjectorCodes(const Personalisation& personalisation);

// The unit's hardware reports which injector family it drives when parameter 21 reads 1: a
// pick whose code, without its two speed bits, differs from the detected type needs the
// technician's confirmation.
bool InjectorMismatchesHardware(int hardwareLevel, int pickedCode, int detectedType);

struct FirmwareVersion {
  int major;
  int minor;
};

// Injector code 23 needs newer firmware: 4.06 on most models, 10.00 on model 31. The text of
// the refusal, or nothing when the firmware will do (or the code is another).
std::optional<int> InjectorFirmwareRefusal(int pickedCode, int model, FirmwareVersion firmware);

}  // namespace vehicle
