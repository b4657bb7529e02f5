#pragma once

#include <QString>

// The wait window as the logic that runs long operations sees it. At most one is shown at a
// time; progress reaches it as window message 33169 sent to the active window.
class WaitDisplay {
 public:
  virtual ~WaitDisplay() = default;

  // Shows the window in front, painted at once: `animation` is one of the program's own
  // animations (10000, 10001), `completion` the text that follows the percentage. Replaces a
  // window still shown.
  virtual void ShowWait(int animation, const QString& caption, const QString& label,
                        const QString& completion) = 0;
  // New caption and label for the window shown, repainted at once; nothing when none is shown.
  virtual void UpdateWait(const QString& caption, const QString& label) = 0;
  // Closes and frees the window; nothing when none is shown.
  virtual void CloseWait() = 0;
};
