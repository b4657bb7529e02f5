#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Result of every exchange with the virtual unit. NotHeld is the status the tool treats as "the
// unit does not hold that parameter" (bit value 4).
enum class EcuStatus { Ok = 0, NotHeld = 4, Refused = 1, BadRequest = 2, NotReady = 3 };

// What the simulated driver does with the car the unit is fitted to.
enum class EngineDriver {
  KeyOff,  // ignition off, engine stopped
  KeyOn,   // ignition on, engine not started (no rpm signal)
  Idle,    // engine running at idle
  Cycle,   // engine running: idle, then revving, then idle again, over and over
};

// A fault the unit detects from `atMs` of powered time on, for `durationMs` (-1: for good).
// While it is present its bit in the fault words (parameter 29) is set again after every clear;
// afterwards the bit stays latched until cleared. Faults 0 and 1 carry the injector letters
// (bit k = injector "A" + k) in parameters 32 and 33.
struct FaultEvent {
  int atMs = 0;
  int fault = 0;  // 0 ... 39: word fault / 8, bit fault % 8
  std::uint8_t detail = 0;
  int durationMs = -1;
};

struct VirtualEcuOptions {
  int model = 30;  // 30, 31, 37, 38, 50; or 3 with subModel = the real model
  int subModel = 0;
  int customerCode = 7;
  int firmwareMajor = 4, firmwareMinor = 8;
  bool fresh = false;  // not configured: parameter 1 bit 0 set, serial "SerialNumberNotInEcu"
  bool applicationValid = true;
  std::set<int> refusedWrites;  // parameters whose writes are refused
  bool refuseAllWrites = false;
  std::set<int> notHeld;  // parameters the unit does not hold (status 4)

  // k-map size reported by command 4: parameter 84 is kmapRows x kmapColumns, the row axis
  // (1591) has kmapRows - 1 elements, the column axis (1597) and 639 have kmapColumns.
  int kmapRows = 13;
  int kmapColumns = 12;
  std::string serial = "7Hk2Qz9LmP4xT1vB8nRw";  // 20 characters; unused on a fresh unit
  int minimumToolVersion = 256;                 // parameter 588, major x 256 + minor
  int recommendedToolVersion = 256;             // parameter 603
  int restartMs = 3000;                         // not ready for this long after a restart
  // Parameter 21: 1 on hardware that reports the gas injectors it drives (parameter 148,
  // element 0).
  int hardwareLevel = 2;
  bool lowBattery = false;  // programming fails with result 1
  EngineDriver driver = EngineDriver::Cycle;
  double ambientC = 20.0;
  bool warmEngine = false;  // coolant, reducer and gas at working temperature from power-on
  // The calibration: each timed step lasts this long (0: the unit's own timing), and flags that
  // it raises at its condition check besides those of unmet conditions (0: none).
  int calibrationStepMs = 0;
  std::uint8_t calibrationFlags = 0;
  std::vector<FaultEvent> faults;
};

// A plausible fault history for demonstrations: a gas pressure sensor fault after 2 minutes and
// gas injectors A and C after 5 minutes.
std::vector<FaultEvent> DemoFaultSchedule();
