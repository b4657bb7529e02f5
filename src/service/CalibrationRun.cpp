/*
 * Keeps the state of one calibration attempt and the view the window draws from it. The window
 * calls Started after the start command and feeds each status reply to TakeStatus. On
 * Next::Complete it brackets the restart and read-back with BeginCompletion and then EndCompletion
 * or EndCompletionUnread. Error flags return the run to Idle so that Enter can start it again; a
 * failed exchange or a lost link ends it.
 */
#include "service/CalibrationRun.h"

#include "l10n/TextIds.h"

namespace service {
namespace {

// The unit's error flags and the texts that explain them, in the order the texts are joined.
struct CalibrationFlag {
  std::uint8_t bit;
  int textId;
};
// The texts are joined in this order, not in bit order, so 0x04 comes first.
constexpr CalibrationFlag kCalibrationFlags[] = {
    {0x04, kTextCalibrationNoKey},         {0x08, kTextCalibrationNoRpm},
    {0x01, kTextCalibrationGasCold},       {0x02, kTextCalibrationReducerCold},
    {0x10, kTextCalibrationNotConfigured}, {0x20, kTextCalibrationMonofuel},
    {0x40, kTextCalibrationMapSensor},
};

// Thirteen steps, 0 to 12, which is why a step's progress is step x 100 / 13.
constexpr int kStepCount = kCalibrationLastStep + 1;
constexpr int kSpeedStep = 2;
// At or below this calibration speed the unit calibrates at idle.
constexpr double kIdleCalibrationRpm = 1000;
constexpr int kSpeedToleranceRpm = 300;
constexpr int kCompletionProgress = 95;
constexpr int kFullProgress = 100;

// The prompt of each step other than 2 (speed) and 12 (completion).
struct StepPrompt {
  int first;
  int last;
  int textId;
};
constexpr StepPrompt kStepPrompts[] = {
    {0, 1, kTextCalibrationChecking},
    {3, 9, kTextCalibrationRunning},
    {10, 10, kTextCalibrationVerifying},
    {11, 11, kTextCalibrationTransferring},
};

}  // namespace

CalibrationRun::CalibrationRun(const std::function<QString(int)>& text, double calibrationRpm)
    : text_(text) {
  // Truncated to an int. For example, 2500 rpm gives the prompt range 2200-2800.
  const int rpm = static_cast<int>(calibrationRpm);
  speedPrompt_ =
      text_(kTextCalibrationGoTo) +
      QStringLiteral(" %1-%2 ").arg(rpm - kSpeedToleranceRpm).arg(rpm + kSpeedToleranceRpm) +
      text_(kTextCalibrationRpmInNeutral);
  view_.note = text_(kTextCalibrationNote);
}

void CalibrationRun::Started() {
  state_ = State::Running;
  view_.progress = 0;
  view_.progressVisible = true;
  view_.pressEnterVisible = false;
  view_.operationVisible = true;
}

CalibrationRun::Next CalibrationRun::TakeStatus(const std::optional<CalibrationStatus>& status,
                                                double calibrationRpm) {
  // Replies that arrive after the run left Running, or while completing, change nothing.
  if (state_ != State::Running || completing_) return Next::Nothing;
  if (!status) {
    FailLink();
    return Next::LinkFailed;
  }
  // Any flag, including 0x80, which adds no text, stops the attempt, hides the bar and shows the
  // Enter prompt again.
  if (status->flags != 0) {
    view_.operation = FlagsText(status->flags);
    state_ = State::Idle;
    view_.progressVisible = false;
    view_.progress = 0;
    view_.pressEnterVisible = true;
    return Next::Nothing;
  }
  const int step = status->step;
  // The last step returns before any prompt or progress change. BeginCompletion then sets the
  // transfer prompt and 95 %.
  if (step == kCalibrationLastStep) return Next::Complete;
  if (step == kSpeedStep) {
    // Above 1000 rpm the prompt asks for the speed range; at or below it, the idle text is shown.
    view_.operation =
        calibrationRpm > kIdleCalibrationRpm ? speedPrompt_ : text_(kTextCalibrationAtIdle);
  }
  // The ranges neither overlap nor include step 2, so at most one prompt applies to a step.
  for (const StepPrompt& prompt : kStepPrompts) {
    if (step >= prompt.first && step <= prompt.last) view_.operation = text_(prompt.textId);
  }
  // A step the unit should not report moves nothing, as the bar ignores a value off its scale.
  if (const int progress = ProgressOfStep(step); progress >= 0 && progress <= kFullProgress)
    view_.progress = progress;
  return Next::Nothing;
}

bool CalibrationRun::LinkLost() {
  // Ignored while completing, because the restart drops the link. Also ignored after Abandon,
  // because closing aborts and restarts the unit.
  if (state_ != State::Running || completing_ || abandoned_) return false;
  FailLink();
  return true;
}

void CalibrationRun::FailLink() {
  view_.operation =
      text_(kTextCalibrationCannotProceed) + QLatin1Char(' ') + text_(kTextCalibrationLinkError);
  view_.progressVisible = false;
  state_ = State::Ended;
}

void CalibrationRun::BeginCompletion() {
  completing_ = true;
  view_.operation = text_(kTextCalibrationTransferring);
  view_.progress = kCompletionProgress;
}

void CalibrationRun::EndCompletion(int defaultK) {
  view_.progress = kFullProgress;
  view_.operation = text_(kTextCalibrationDone);
  view_.progressVisible = false;
  state_ = State::Ended;
  completing_ = false;
  // Appends the mean k line to the existing note rather than replacing it.
  view_.note += QLatin1Char('\n') + text_(kTextDefaultK).arg(defaultK);
  view_.noteVisible = true;
}

void CalibrationRun::EndCompletionUnread() {
  view_.operation =
      text_(kTextCalibrationCannotProceed) + QLatin1Char(' ') + text_(kTextCalibrationLinkError);
  view_.progressVisible = false;
  state_ = State::Ended;
  completing_ = false;
  // Replaces the note, so the usual note is no longer shown.
  view_.note = text_(kTextCalibrationNotReadBack);
  view_.noteVisible = true;
}

int CalibrationRun::ProgressOfStep(int step) {
  // Integer division: step 5 gives 500/13 = 38, and step 11 gives 84.
  return step * kFullProgress / kStepCount;
}

QString CalibrationRun::FlagsText(std::uint8_t flags) const {
  QString out = text_(kTextCalibrationCannotProceed);
  for (const CalibrationFlag& flag : kCalibrationFlags) {
    if ((flags & flag.bit) != 0) out += QLatin1Char(' ') + text_(flag.textId);
  }
  return out;
}

}  // namespace service
