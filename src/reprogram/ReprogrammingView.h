#pragma once

#include <QString>

#include "link/WaitDisplay.h"

// What the reprogramming sequence needs from the windows: the main window (the boxes' caption,
// a repaint, the cursor) and the wait window it shows while it works.
class ReprogrammingView : public WaitDisplay {
 public:
  // The main window's caption, the title of the sequence's error boxes.
  virtual QString Caption() const = 0;
  virtual void RepaintMainWindow() = 0;
  virtual void SetHourglass() = 0;
  virtual void RestoreCursor() = 0;
  // New caption of the wait window shown, repainted at once.
  virtual void SetWaitCaption(const QString& caption) = 0;
  // After the image: the second animation, the completion label and progress bar hidden, the
  // progress at 0 and `label` shown (the unit restarts).
  virtual void ShowConfigurationPhase(const QString& label) = 0;
  // The completion label and progress bar shown again with `label`, for the configuration's
  // progress.
  virtual void ShowWaitProgress(const QString& label) = 0;
};
