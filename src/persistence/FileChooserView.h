#pragma once

#include <QString>

// What a wait window shows while the chooser works.
struct WaitWindowText {
  int animation;  // one of the program's animations (bindings/AnimationIds.h)
  QString caption;
  QString message;
  QString completion;  // follows the percentage
};

// The parts of the configuration file chooser that the flow cannot do without a screen: its
// window implements them, tests record them.
class FileChooserView {
 public:
  virtual ~FileChooserView() = default;

  // Shows a wait window with `text`, painted before the call returns; replaces one shown already.
  virtual void ShowWait(const WaitWindowText& text) = 0;
  // Closes the wait window, if one is shown.
  virtual void CloseWait() = 0;
  // Has the main window run its own save command; returns when that command has ended.
  virtual void RequestSave() = 0;
};
