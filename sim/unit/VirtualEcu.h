#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "unit/Calibration.h"
#include "unit/DiagnosticRecorder.h"
#include "unit/EngineModel.h"
#include "unit/GasControl.h"
#include "unit/ParameterAccess.h"
#include "unit/ParameterStore.h"
#include "unit/VirtualEcuOptions.h"

// A gas-injection control unit in memory: its parameters, identity, readiness and restarts,
// the commands the tool uses, programming, and live values from a small engine model. No I/O
// and no wire format; time passes only through Advance. Not thread-safe: one caller at a time.
//
// While the unit is not ready (restarting, programming, or without a valid application) every
// exchange answers NotReady, except the identity and a scalar read of parameter 2 (0 while not
// ready, 172 when ready), which the tool polls to wait for the unit.
class VirtualEcu {
 public:
  static constexpr std::uint32_t kLiveValuesCode = 1;
  static constexpr std::uint32_t kSerialWatchCode = 82176;  // the 20 serial characters
  static constexpr std::int32_t kReadyState = 172;

  static constexpr int kCommandKMapSize = 4;      // request: parameter (84); reply: C, L + 1
  static constexpr int kCommandOpenSession = 17;  // configuration session
  static constexpr int kCommandRestart = 18;      // ends the session and restarts the unit
  static constexpr int kCommandCalibrationStart = 19;
  static constexpr int kCommandCalibrationStatus = 20;  // reply: step, error flags
  static constexpr int kCommandCalibrationAbort = 21;

  // Results of Program other than 0 (success).
  static constexpr int kProgramLowBattery = 1;
  static constexpr int kProgramNotStarted = -1;  // BeginProgramming missing
  static constexpr int kProgramBadImage = -2;    // too short, bad magic or format version
  static constexpr int kProgramWrongModel = -3;
  static constexpr int kProgramBadLength = -4;
  static constexpr int kProgramBadChecksum = -5;

  explicit VirtualEcu(const VirtualEcuOptions& options = {});

  // Identity bytes: 0 customer code, 1 model, 2 fw minor, 3 fw major, 4 sub-model.
  std::array<std::uint8_t, 5> Identity() const;
  bool IsReady() const;  // false while restarting after command 18 or programming
  bool IsApplicationValid() const { return applicationValid_; }

  // Data codes as the tool uses them: P (scalar or element), N*4096+256+P (whole vector of N,
  // or one matrix row of N columns for a row code). Values are 32-bit raw elements.
  EcuStatus Read(std::uint32_t code, std::vector<std::int32_t>& out);
  EcuStatus ReadElement(std::uint32_t code, int index, std::vector<std::int32_t>& out);
  EcuStatus Write(std::uint32_t code, std::int32_t value);
  EcuStatus WriteElement(std::uint32_t code, int index, std::int32_t value);
  EcuStatus WriteCell(std::uint32_t code, int row, int column, std::int32_t value);
  EcuStatus WriteRow(std::uint32_t code, int row, const std::vector<std::int32_t>& values);
  EcuStatus WriteBlock(std::uint32_t code, const std::vector<std::int32_t>& values);
  // Live code 1: the 50-byte live values record; 82176: the 20 serial characters as bytes.
  EcuStatus ReadLive(std::uint32_t liveCode, std::vector<std::uint8_t>& out);

  // Commands 4, 17, 18, 19, 20, 21: request bytes in, reply bytes out (at most 2 bytes).
  EcuStatus Command(int command, const std::vector<std::uint8_t>& request,
                    std::vector<std::uint8_t>& reply);

  // Programming: Begin, then the whole image (docs/firmware-image.md), then End, which restarts
  // the unit. Program erases the application first: a refused image leaves it invalid until a
  // good one is programmed; a good one sets the firmware version from the image.
  EcuStatus BeginProgramming();
  // The first part of an image arrives: the boot loader erases the application before it stores
  // anything, so an image that never arrives whole leaves the unit without one. Nothing outside
  // programming.
  void EraseApplication();
  int Program(const std::vector<std::uint8_t>& image);
  EcuStatus EndProgramming();

  // Time passes: engine model, restart after command 18, calibration, faults, operating times.
  void Advance(int ms);

  // True once after command 18 (or programming) made the unit restart: the server drops the link.
  bool TakeRestartRequest();

  // The simulated car.
  void SetDriver(EngineDriver driver) { engine_.SetDriver(driver); }
  const EngineState& Engine() const { return engine_.State(); }
  Fuel FuelInUse() const { return gas_.State().fuel; }
  bool SessionOpen() const { return sessionOpen_; }
  // What the unit holds, to compare one unit with another.
  const ParameterStore& Store() const { return store_; }

 private:
  using CommandHandler = EcuStatus (VirtualEcu::*)(const std::vector<std::uint8_t>&,
                                                   std::vector<std::uint8_t>&);
  struct CommandEntry {
    int command;
    CommandHandler handler;
  };
  static const CommandEntry kCommands[];

  EcuStatus KMapSizeCommand(const std::vector<std::uint8_t>& request,
                            std::vector<std::uint8_t>& reply);
  EcuStatus OpenSessionCommand(const std::vector<std::uint8_t>& request,
                               std::vector<std::uint8_t>& reply);
  EcuStatus RestartCommand(const std::vector<std::uint8_t>& request,
                           std::vector<std::uint8_t>& reply);
  EcuStatus CalibrationStartCommand(const std::vector<std::uint8_t>& request,
                                    std::vector<std::uint8_t>& reply);
  EcuStatus CalibrationStatusCommand(const std::vector<std::uint8_t>& request,
                                     std::vector<std::uint8_t>& reply);
  EcuStatus CalibrationAbortCommand(const std::vector<std::uint8_t>& request,
                                    std::vector<std::uint8_t>& reply);

  void Tick(int ms);
  void Restart();
  void UpdateState();

  VirtualEcuOptions options_;
  ParameterStore store_;
  ParameterAccess access_;
  EngineModel engine_;
  GasControl gas_;
  Calibration calibration_;
  DiagnosticRecorder recorder_;
  int firmwareMajor_;
  int firmwareMinor_;
  bool applicationValid_;
  bool programming_ = false;
  bool sessionOpen_ = false;
  bool restartRequested_ = false;
  int restartLeftMs_ = 0;
  int pendingMs_ = 0;
  std::int64_t poweredMs_ = 0;
  int startsSeen_ = 0;
};
