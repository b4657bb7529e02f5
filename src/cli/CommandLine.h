#pragma once

#include <QString>
#include <QStringList>

// The command line of ecu-config and its exit statuses.
namespace configcli {

enum class Action { Help, Show, Diff, Check, Points, Invalid };

enum ExitStatus : int {
  kExitOk = 0,
  kExitDifferent = 1,  // diff: the files differ
  kExitError = 2,      // usage, an unreadable file or a missing personalisation
};

struct Command {
  Action action = Action::Invalid;
  QStringList files;  // points: the serial number, when one is named
  QString folder;     // points: the installation folder, "." unless --folder names another
  QString error;      // why the line is Invalid
};

// The arguments after the program's name.
Command ParseCommandLine(const QStringList& arguments);

QString UsageText();

}  // namespace configcli
