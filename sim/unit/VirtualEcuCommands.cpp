/*
 * Handles the simulated unit's commands and its reprogramming sequence. Command looks the command
 * number up in kCommands and calls the matching handler member. The handler fills the reply and
 * returns the status. Handlers share the parameter store, the calibration and the session flag.
 * Reprogramming runs BeginProgramming, then EraseApplication and Program with an image, then
 * EndProgramming, which clears the programming flag and restarts the unit. Program refuses to run
 * before BeginProgramming.
 */
#include "contracts/ParameterNumbers.h"
#include "unit/FirmwareImage.h"
#include "unit/UnitSetup.h"
#include "unit/VirtualEcu.h"

namespace {

using datastore::kParamKMap;
constexpr std::uint8_t kAcknowledge = 0;

}  // namespace

// Command searches this table front to back, so a command number listed twice would only ever
// reach its first handler.
const VirtualEcu::CommandEntry VirtualEcu::kCommands[] = {
    {kCommandKMapSize, &VirtualEcu::KMapSizeCommand},
    {kCommandOpenSession, &VirtualEcu::OpenSessionCommand},
    {kCommandRestart, &VirtualEcu::RestartCommand},
    {kCommandCalibrationStart, &VirtualEcu::CalibrationStartCommand},
    {kCommandCalibrationStatus, &VirtualEcu::CalibrationStatusCommand},
    {kCommandCalibrationAbort, &VirtualEcu::CalibrationAbortCommand},
};

EcuStatus VirtualEcu::Command(int command, const std::vector<std::uint8_t>& request,
                              std::vector<std::uint8_t>& reply) {
  // The reply is emptied first, so a command that is refused or unknown always returns an empty
  // reply.
  reply.clear();
  // While the unit is not ready no command is dispatched, not even a restart.
  if (!IsReady()) return EcuStatus::NotReady;
  for (const CommandEntry& entry : kCommands) {
    if (entry.command == command) return (this->*entry.handler)(request, reply);
  }
  return EcuStatus::BadRequest;
}

// The size of a parameter whose shape the tool cannot know beforehand; only the k-map has one.
EcuStatus VirtualEcu::KMapSizeCommand(const std::vector<std::uint8_t>& request,
                                      std::vector<std::uint8_t>& reply) {
  // The request's first byte must name the k-map; an empty request is refused before any byte is
  // read.
  if (request.empty() || request[0] != kParamKMap) return EcuStatus::BadRequest;
  const HeldParameter* kmap = store_.Find(kParamKMap);
  // The k-map counts as missing either when the store lacks it or when the options list it as not
  // held.
  if (kmap == nullptr || options_.notHeld.count(kParamKMap) != 0) return EcuStatus::NotHeld;
  // Two bytes, columns first, each cut to 8 bits: a map of 12 columns and 13 rows gives {12, 13}.
  reply = {static_cast<std::uint8_t>(kmap->columns), static_cast<std::uint8_t>(kmap->rows)};
  return EcuStatus::Ok;
}

// A configuration session cannot open while the calibration drives the engine.
EcuStatus VirtualEcu::OpenSessionCommand(const std::vector<std::uint8_t>&,
                                         std::vector<std::uint8_t>& reply) {
  if (calibration_.IsRunning()) return EcuStatus::Refused;
  sessionOpen_ = true;
  reply = {kAcknowledge};
  return EcuStatus::Ok;
}

EcuStatus VirtualEcu::RestartCommand(const std::vector<std::uint8_t>&,
                                     std::vector<std::uint8_t>& reply) {
  reply = {kAcknowledge};
  Restart();
  return EcuStatus::Ok;
}

EcuStatus VirtualEcu::CalibrationStartCommand(const std::vector<std::uint8_t>&,
                                              std::vector<std::uint8_t>& reply) {
  calibration_.Start();
  reply = {kAcknowledge};
  return EcuStatus::Ok;
}

EcuStatus VirtualEcu::CalibrationStatusCommand(const std::vector<std::uint8_t>&,
                                               std::vector<std::uint8_t>& reply) {
  const auto status = calibration_.Status();
  reply.assign(status.begin(), status.end());
  return EcuStatus::Ok;
}

EcuStatus VirtualEcu::CalibrationAbortCommand(const std::vector<std::uint8_t>&,
                                              std::vector<std::uint8_t>& reply) {
  calibration_.Abort();
  reply = {kAcknowledge};
  return EcuStatus::Ok;
}

// Stops the calibration and resets the gas state, then lets UpdateState recompute the unit's state
// with the programming flag already set.
EcuStatus VirtualEcu::BeginProgramming() {
  programming_ = true;
  calibration_.Abort();
  gas_.Reset();
  UpdateState();
  return EcuStatus::Ok;
}

void VirtualEcu::EraseApplication() {
  // Outside programming the erase does nothing.
  if (programming_) applicationValid_ = false;
}

int VirtualEcu::Program(const std::vector<std::uint8_t>& image) {
  if (!programming_) return kProgramNotStarted;
  // The application is marked invalid before any check, so every failure below, low battery
  // included, leaves the unit without a valid application.
  applicationValid_ = false;
  if (options_.lowBattery) return kProgramLowBattery;
  FirmwareImage::Header header;
  // Each verification failure maps to its own result code, except that the three malformed-image
  // cases share kProgramBadImage; only Check::Ok reaches the lines that accept the image.
  switch (FirmwareImage::Verify(image, RealModel(options_), header)) {
    case FirmwareImage::Check::Ok:
      break;
    case FirmwareImage::Check::TooShort:
    case FirmwareImage::Check::BadMagic:
    case FirmwareImage::Check::BadFormat:
      return kProgramBadImage;
    case FirmwareImage::Check::WrongModel:
      return kProgramWrongModel;
    case FirmwareImage::Check::BadLength:
      return kProgramBadLength;
    case FirmwareImage::Check::BadChecksum:
      return kProgramBadChecksum;
  }
  applicationValid_ = true;
  firmwareMajor_ = header.firmwareMajor;
  firmwareMinor_ = header.firmwareMinor;
  // The store's parameter layout follows the new image's major firmware version.
  ApplyFirmwareLayout(store_, firmwareMajor_);
  return 0;
}

EcuStatus VirtualEcu::EndProgramming() {
  // Ending without a begun programming is refused and leaves the unit as it is.
  if (!programming_) return EcuStatus::BadRequest;
  programming_ = false;
  Restart();
  return EcuStatus::Ok;
}
