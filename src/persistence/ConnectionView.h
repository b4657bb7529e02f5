#pragma once

#include <QString>

#include "link/WaitDisplay.h"

// The cursors the connection commands show while they work.
enum class BusyCursor {
  AppStarting,  // the program works, the user may still look around (connecting)
  Hourglass,    // the program is busy (loading a base configuration)
};

// What the connection commands need from the main window.
class ConnectionView : public WaitDisplay {
 public:
  // The main window's caption, the caption of the connection's boxes.
  virtual QString Caption() const = 0;
  // The window's own save command, run when the save question is answered Yes; it asks for the
  // file and writes the configuration (the user may still cancel its dialog).
  virtual void SaveConfiguration() = 0;
  virtual void SetBusyCursor(BusyCursor kind) = 0;
  virtual void RestoreCursor() = 0;
  // The connection, title or firmware shown in the status bar may have changed: repaint it.
  virtual void StatusChanged() = 0;
  // The unit holds no valid application: start the programming command (the user chooses a
  // firmware file there).
  virtual void StartProgramming() = 0;
};
