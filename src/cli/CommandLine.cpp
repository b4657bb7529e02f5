#include "cli/CommandLine.h"

#include <array>

namespace configcli {

namespace {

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

}  // namespace

Command ParseCommandLine(const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
    return {Action::Help, {}, {}};
  }
  if (arguments.isEmpty()) return {Action::Invalid, {}, QStringLiteral("no command given")};
  const QString& name = arguments.first();
  for (const ActionForm& form : kActions) {
    if (name != QLatin1String(form.name)) continue;
    const QStringList files = arguments.mid(1);
    // "--" ends the options, so a file whose name starts with '-' can still be named.
    QStringList named;
    bool optionsEnded = false;
    for (const QString& file : files) {
      if (!optionsEnded && file == QLatin1String("--")) {
        optionsEnded = true;
      } else if (!optionsEnded && file.startsWith(QLatin1Char('-'))) {
        return {Action::Invalid, {}, QStringLiteral("unknown option %1").arg(file)};
      } else {
        named.append(file);
      }
    }
    if (named.size() != form.files) {
      return {Action::Invalid,
              {},
              QStringLiteral("%1 takes %2 file(s), %3 given")
                  .arg(name)
                  .arg(form.files)
                  .arg(named.size())};
    }
    return {form.action, named, {}};
  }
  return {Action::Invalid, {}, QStringLiteral("unknown command %1").arg(name)};
}

QString UsageText() {
  return QStringLiteral(
      "Usage: ecu-config show FILE\n"
      "       ecu-config diff FILE_A FILE_B\n"
      "       ecu-config check FILE\n"
      "\n"
      "Reads configuration files as the service tool does (its personalisation and language\n"
      "settings) and never writes a file.\n"
      "  show   prints every setting as \"section/key = value\"; protected values are not shown\n"
      "  diff   prints the settings that differ as \"section/key: A | B\"\n"
      "  check  reads the file and reports whether the tool can load it\n"
      "\n"
      "Exit status: 0 done (diff: equal), 1 diff: the files differ, 2 an error.\n");
}

}  // namespace configcli
