/*
 * Turns the tool's arguments into a Command. Help is looked for first across the option part, then
 * the first word picks the action. The fixed-count actions come from kActions and share one loop
 * that rejects options and counts file names, while points has its own parser for its optional
 * serial number and --folder. Every rejection returns Action::Invalid with a message and no files.
 */
#include "cli/CommandLine.h"

#include <array>

namespace configcli {

namespace {

// One table row: the command word, its action, and the exact number of file names it requires.
struct ActionForm {
  const char* name;
  Action action;
  int files;
};

constexpr std::array kActions = {
    ActionForm{"show", Action::Show, 1},
    ActionForm{"diff", Action::Diff, 2},
    ActionForm{"check", Action::Check, 1},
};

// points [SERIAL] [--folder DIR]: the option anywhere after the command, "--" ends the options.
Command ParsePoints(const QStringList& arguments) {
  // The folder is the current folder unless --folder is given.
  Command command{Action::Points, {}, QStringLiteral("."), {}};
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (!optionsEnded && argument == QLatin1String("--folder")) {
      // A trailing --folder with no value is an error rather than being ignored.
      if (i + 1 >= arguments.size())
        return {Action::Invalid, {}, {}, QStringLiteral("--folder needs a folder")};
      // The index moves past the value, so in --folder -x the -x is taken as the folder; a
      // repeated --folder keeps the last value.
      command.folder = arguments[++i];
    } else if (!optionsEnded && argument.startsWith(QLatin1Char('-'))) {
      return {Action::Invalid, {}, {}, QStringLiteral("unknown option %1").arg(argument)};
    } else {
      command.files.append(argument);
    }
  }
  // Counted after the loop, so points A B is refused with the count 2.
  if (command.files.size() > 1) {
    return {Action::Invalid,
            {},
            {},
            QStringLiteral("points takes at most one serial number, %1 given")
                .arg(command.files.size())};
  }
  return command;
}

}  // namespace

Command ParseCommandLine(const QStringList& arguments) {
  // After "--" a "--help" is a file's name, not the option.
  const QStringList options = arguments.mid(0, arguments.indexOf(QStringLiteral("--")));
  // Help wins over any other error, so show a b --help returns Help rather than a file-count
  // error.
  if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
    return {Action::Help, {}, {}, {}};
  }
  if (arguments.isEmpty()) return {Action::Invalid, {}, {}, QStringLiteral("no command given")};
  const QString& name = arguments.first();
  // points is matched before the table because it takes no fixed file count.
  if (name == QLatin1String("points")) return ParsePoints(arguments.mid(1));
  for (const ActionForm& form : kActions) {
    if (name != QLatin1String(form.name)) continue;
    const QStringList files = arguments.mid(1);
    // "--" ends the options, so a file whose name starts with '-' can still be named.
    QStringList named;
    bool optionsEnded = false;
    // Only the first "--" ends the options; a second "--" is taken as a file name.
    for (const QString& file : files) {
      if (!optionsEnded && file == QLatin1String("--")) {
        optionsEnded = true;
      } else if (!optionsEnded && file.startsWith(QLatin1Char('-'))) {
        return {Action::Invalid, {}, {}, QStringLiteral("unknown option %1").arg(file)};
      } else {
        named.append(file);
      }
    }
    // For example, diff with one file gives "diff takes 2 file(s), 1 given".
    if (named.size() != form.files) {
      return {Action::Invalid,
              {},
              {},
              QStringLiteral("%1 takes %2 file(s), %3 given")
                  .arg(name)
                  .arg(form.files)
                  .arg(named.size())};
    }
    return {form.action, named, {}, {}};
  }
  // Reached only when the word is neither points nor any table row.
  return {Action::Invalid, {}, {}, QStringLiteral("unknown command %1").arg(name)};
}

QString UsageText() {
  return QStringLiteral(
      "Usage: ecu-config show FILE\n"
      "       ecu-config diff FILE_A FILE_B\n"
      "       ecu-config check FILE\n"
      "       ecu-config points [SERIAL] [--folder DIR]\n"
      "\n"
      "Reads configuration files as the service tool does (its personalisation and language\n"
      "settings) and never writes a file.\n"
      "  show   prints every setting as \"section/key = value\"; protected values are not shown\n"
      "  diff   prints the settings that differ as \"section/key: A | B\"\n"
      "  check  reads the file and reports whether the tool can load it\n"
      "  points lists the units with restore points below the installation folder DIR (the\n"
      "         current folder by default), the last seen first; with SERIAL, that unit's points\n"
      "\n"
      "Exit status: 0 done (diff: equal), 1 diff: the files differ, 2 an error (points: also a\n"
      "missing folder or a unit without restore points).\n");
}

}  // namespace configcli
