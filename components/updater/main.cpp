// LiveUpdate REQUEST
//
// The updater the service tool starts: checks the request and installs the signed update
// packages waiting in the updates folder into its own folder. See docs/updater.md.

#include <QCoreApplication>
#include <QTextStream>

#include "UpdateProgram.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return UpdateProgram::Run(app.arguments(), QCoreApplication::applicationDirPath(), out, err);
}
