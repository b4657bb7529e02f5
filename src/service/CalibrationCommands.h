#pragma once

#include <optional>

#include "service/CalibrationRun.h"

class QorEcuLink;

// The unit's calibration commands through the link object. Each is safe without a link (null):
// a start or status then fails, an abort or restart does nothing.
namespace service {

// Command 19: true when the unit took it.
bool SendCalibrationStart(QorEcuLink* link);
// Command 20: the step and flags, or nothing when the exchange failed.
std::optional<CalibrationStatus> SendCalibrationStatus(QorEcuLink* link);
// Command 21; false when the unit did not take it (it may still be calibrating).
bool SendCalibrationAbort(QorEcuLink* link);
// Command 18 with one zero byte: the unit restarts; its result does not matter.
void SendEcuRestart(QorEcuLink* link);

}  // namespace service
