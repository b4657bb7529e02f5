#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/KMapZones.h"

namespace service {

// The unit's answer to the status command: the step it is at and its error flags.
struct CalibrationStatus {
  int step = 0;  // signed: the unit may report a step outside 0 ... 12
  std::uint8_t flags = 0;
};

inline constexpr int kCalibrationLastStep = 12;

// What the calibration window shows below the readings.
struct CalibrationView {
  QString operation;  // the prompt of the step, or what went wrong
  bool operationVisible = false;
  int progress = 0;  // 0 ... 100
  bool progressVisible = false;
  bool pressEnterVisible = true;
  QString note;
  bool noteVisible = false;
};

// The calibration as the window runs it: idle until Enter starts it on the unit, running while
// the unit reports its steps, ended once it completed or the link failed. Error flags put it back
// to idle, so that the technician can fix the cause and press Enter again. Texts come through
// `text` (fetched once, at construction).
class CalibrationRun {
 public:
  enum class State { Idle = 0, Running = 1, Ended = 2 };
  // What the window does after a status reply.
  enum class Next {
    Nothing,
    LinkFailed,  // abort on the unit, close the link, focus the exit button
    Complete,    // restart the unit and read its configuration back (see BeginCompletion)
  };

  // `calibrationRpm`: data code 662 when the window opens, for the speed range of step 2.
  CalibrationRun(const std::function<QString(int textId)>& text, double calibrationRpm);

  State CurrentState() const { return state_; }
  const CalibrationView& View() const { return view_; }
  // Enter starts only an idle calibration.
  bool MayStart() const { return state_ == State::Idle; }
  void Started();
  // A status reply, or nothing when the exchange failed. `calibrationRpm` is data code 662 now.
  Next TakeStatus(const std::optional<CalibrationStatus>& status, double calibrationRpm);
  // The link went down while running: ends the run as a failed status exchange does. True when
  // the window has to do the same as after Next::LinkFailed. Not while completing, when the
  // restart of the unit takes the link down on purpose.
  bool LinkLost();
  // The window closes during a run: the abort and the restart that follow are no link failure.
  void Abandon() { abandoned_ = true; }
  // The unit reported its last step: the transfer prompt at 95 %.
  void BeginCompletion();
  bool Completing() const { return completing_; }
  // The configuration is read back: the closing text, and the note with the mean k value.
  void EndCompletion(int defaultK);
  // The unit did not come back, or its configuration could not be read: no success and no
  // mean k value (the map in memory is the one from before), but "cannot proceed", the
  // communication error and what to do.
  void EndCompletionUnread();

  // Progress bar position for a step: step x 100 / 13.
  static int ProgressOfStep(int step);
  // "Impossibile procedere." followed by the texts of the flags set, in a fixed order. Bit 0x80
  // has no text; any flag set ends the attempt all the same.
  QString FlagsText(std::uint8_t flags) const;

 private:
  void FailLink();

  std::function<QString(int)> text_;
  QString speedPrompt_;
  State state_ = State::Idle;
  bool completing_ = false;
  bool abandoned_ = false;
  CalibrationView view_;
};

// The "default k" of a calibration: the mean of the k-map's low-load corner.
inline int DefaultKValue(const std::function<int(int row, int col)>& cell) {
  return datastore::KMapCornerMean(cell);
}

}  // namespace service
