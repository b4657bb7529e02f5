#pragma once

#include <QStringList>
#include <QTextStream>

// The updater's run, from its command line to its exit status:
//   1. exactly one argument of 128 hexadecimal digits (otherwise usage error, kUsage);
//   2. the argument's update key equals the "UpdateKey" setting (kCannotStart when the setting
//      or the personalisation is missing, kWrongKey when it differs);
//   3. every package folder of the updates folder, in name order, is checked and installed into
//      the folder of the running program; a package fully installed is removed. The first
//      package refused or failing stops the run (kRefused).
// Prints one line per installed file on `out`, "no updates found" when there is no package, and
// the reason of a failure on `err`. The argument's login data is neither used nor shown.
namespace UpdateProgram {

enum ExitCode {
  kDone = 0,
  kCannotStart = 1,
  kUsage = 2,
  kWrongKey = 3,
  kRefused = 4,
};

// `arguments` as QCoreApplication::arguments() gives them (program name first).
int Run(const QStringList& arguments, const QString& installFolder, QTextStream& out,
        QTextStream& err);

}  // namespace UpdateProgram
