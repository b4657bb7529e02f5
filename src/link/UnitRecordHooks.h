#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// What the data store tells the workshop records (restore points and the journal of changes):
// the store itself keeps no records, it only reports. The records are wired in by the program
// (persistence/UnitRecords.h); without them nothing is kept and every operation goes on.
namespace datastore {

// What is about to rewrite a whole configuration, or a whole group of it, in the unit.
enum class RestoreTrigger {
  Connect,        // the configuration a connect has just read (or rebuilt)
  FileLoad,       // a configuration file written to the connected unit
  BaseReload,     // a base configuration after a fuel, injection-mode or injector change
  Reset,          // the reset to base parameters
  Reprogramming,  // a new firmware
  Calibration,    // the automatic calibration
  RestoreWrite,   // a restore point written back
};

// How a write to the unit ended.
enum class WriteResult { Accepted, Refused, NotConfirmed };

// One write to the unit as the data store made it. `parameter` is the image's parameter;
// `row` and `column` place a matrix cell (row 0 and the element for a vector, both 0 for a
// scalar). A whole-configuration write carries `whole` and the trigger-less group mask.
struct UnitWrite {
  int parameter = 0;
  int row = 0;
  int column = 0;
  bool cell = false;
  std::int32_t oldRaw = 0;
  std::int32_t newRaw = 0;
  WriteResult result = WriteResult::Accepted;
  bool whole = false;  // a whole configuration (or group) written by a transfer
  int groups = 0;      // the transfer's group mask when `whole`
  // The data code a value was written by (a bit field shares its parameter with others), 0
  // when the write was not made by code.
  int valueCode = 0;
  // A text written character by character (the title, the serial number) is one write.
  bool text = false;
  QByteArray oldText{};
  QByteArray newText{};
};

// How an automatic calibration that reached its end left the unit.
struct CalibrationOutcome {
  bool readBack = false;  // the new map was read back; without it memory holds the old one
  int defaultK = 0;       // the mean of the new map's low-load corner, when read back
};

struct UnitRecordHooks {
  // Called before a whole configuration or group is rewritten, while memory still holds what
  // the unit holds. True: go on with the operation (a point that could not be made has been
  // told, or, for a reset or reprogramming, the technician chose to go on).
  std::function<bool(RestoreTrigger)> restorePoint{};
  // Called after every write the data store or a transfer sent to the unit.
  std::function<void(const UnitWrite&)> journal{};
  // Called when an automatic calibration has ended and the unit was asked for its new map.
  std::function<void(const CalibrationOutcome&)> calibrated{};
};

}  // namespace datastore
