// ecu-config: shows, compares and checks configuration files and lists the restore points from
// the command line, reading them with the tool's own code. It never writes a file.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "cli/CommandLine.h"
#include "cli/ConfigListing.h"
#include "cli/PointsListing.h"
#include "cli/ToolReading.h"

using namespace configcli;

namespace {

void PrintLines(QTextStream& out, const QStringList& lines) {
  for (const QString& line : lines) out << line << '\n';
}

// Each failure prints one "ecu-config: " line to standard error and exits with status 2.
int Fail(const QString& text) {
  QTextStream(stderr) << "ecu-config: " << text << '\n';
  return kExitError;
}

int ListPoints(QTextStream& out, const Command& command) {
  // The folder is checked first, so a missing folder is an error rather than an empty listing.
  if (!QFileInfo(command.folder).isDir())
    return Fail(command.folder + QStringLiteral(": no such folder"));
  // Without a serial, the unit list is printed with status 0, even when it is empty; with a
  // serial, no points counts as an error.
  if (command.files.isEmpty()) {
    PrintLines(out, UnitLines(command.folder));
    return kExitOk;
  }
  const QStringList lines = PointLines(command.folder, command.files[0]);
  if (lines.isEmpty()) {
    return Fail(QStringLiteral("%1: no restore points of this unit below %2")
                    .arg(command.files[0], command.folder));
  }
  PrintLines(out, lines);
  return kExitOk;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const Command command = ParseCommandLine(QCoreApplication::arguments().mid(1));
  QTextStream out(stdout);
  // Help prints the usage to standard output. An invalid line prints its error and then the usage
  // to standard error.
  if (command.action == Action::Help) {
    out << UsageText();
    return kExitOk;
  }
  if (command.action == Action::Invalid) {
    QTextStream(stderr) << "ecu-config: " << command.error << "\n\n" << UsageText();
    return kExitError;
  }
  // Points is handled before Bind, so listing restore points needs no personalisation library.
  if (command.action == Action::Points) return ListPoints(out, command);

  ToolReading reading;
  QString error;
  if (!reading.Bind(&error)) return Fail(error);
  std::vector<IniDocument> documents;
  // Every file is read before anything is printed, so the first unreadable file stops the run with
  // status 2 and no partial output.
  for (const QString& file : command.files) {
    std::optional<IniDocument> document = reading.Read(file, &error);
    if (!document) return Fail(file + QStringLiteral(": ") + error);
    documents.push_back(std::move(*document));
  }

  const ValueDecoder decode = [&reading](QByteArrayView bytes) {
    return reading.DecodeValue(bytes);
  };
  switch (command.action) {
    case Action::Show:
      PrintLines(out, ShowLines(documents[0], decode));
      return kExitOk;
    case Action::Diff: {
      const QStringList lines = DiffLines(documents[0], documents[1], decode);
      PrintLines(out, lines);
      // Status 1 means at least one key differs or exists in only one file.
      return lines.isEmpty() ? kExitOk : kExitDifferent;
    }
    case Action::Check:
      // Check prints OK once the read has succeeded; the file's contents are not shown.
      out << command.files[0] << ": OK\n";
      return kExitOk;
    // These actions have already returned above, so they end at the status 2 below.
    case Action::Help:
    case Action::Points:
    case Action::Invalid:
      break;
  }
  return kExitError;
}
