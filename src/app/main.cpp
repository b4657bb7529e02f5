// The service tool's entry point. No command-line argument is read.

#include <QApplication>

#include "app/Startup.h"
#include "platform/QtDialogs.h"
#include "platform/RealClock.h"
#include "platform/WidgetMessenger.h"
#include "platform/WindowMessages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  RegisterWindowMessages();
  QtDialogs dialogs;
  RealClock clock;
  WidgetMessenger messenger;
  Startup startup({dialogs, clock, messenger});
  return startup.Run(Startup::DefaultMessageLoop);
}
