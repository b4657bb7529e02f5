#pragma once

#include <QString>
#include <functional>

class Clock;
class Dialogs;
class TFormMain;
class WindowMessenger;

// The program's start-up, run and shut-down, from the platform check to the unloading of the
// personalisation libraries. The ports and the message loop are handed in, so that tests run
// it in-process with scripted boxes.
class Startup {
 public:
  struct Ports {
    Dialogs& dialogs;
    Clock& clock;
    WindowMessenger& messenger;
  };
  // Milestones reached, for callers that need to know what happened.
  struct Outcome {
    bool handedOver = false;  // another copy was running and was asked to the front
    bool configBaseLoaded = false;
    bool mainWindowCreated = false;
    bool messageLoopRan = false;
    QString error;  // the text of a start-up error that ended the program
  };
  // Runs the message loop with the main window shown; returns when the program should end.
  using MessageLoop = std::function<void(TFormMain& mainWindow)>;

  explicit Startup(Ports ports);

  // Always 0: the program's exit code does not tell failures apart.
  int Run(const MessageLoop& loop);
  const Outcome& Result() const { return outcome_; }

  // Shows the main window full-screen and runs QApplication's loop.
  static void DefaultMessageLoop(TFormMain& mainWindow);
  static bool IsSupportedPlatform();

 private:
  void RunBound(const MessageLoop& loop, class Personalisation& personalisation);

  Ports ports_;
  Outcome outcome_;
};
