/*
 * Checks ParseCommandLine, which turns the argument list into an action, its files or serial, a
 * folder and an error text. Actions are case-sensitive and take a fixed number of files. "--help"
 * or "-h" anywhere before "--" gives Help, and "--" makes the following words names even when they
 * begin with a dash. An unknown option or a wrong count gives Invalid. The error text is set
 * exactly when the action is Invalid.
 */
#include <gtest/gtest.h>

#include "cli/CommandLine.h"

using namespace configcli;

// Show takes one file and diff two. "check -- --help" checks a file named --help, while "check
// --help -- x" asks for help and drops the files.
TEST(CommandLineTest, ActionsFilesAndRefusals) {
  const struct {
    QStringList arguments;
    Action action;
    QStringList files;
  } cases[] = {
      {{"show", "a.g34"}, Action::Show, {"a.g34"}},
      {{"diff", "a", "b"}, Action::Diff, {"a", "b"}},
      {{"check", "a"}, Action::Check, {"a"}},
      {{"check", "--", "-odd"}, Action::Check, {"-odd"}},
      {{"check", "--", "--help"}, Action::Check, {"--help"}},
      {{"check", "--help", "--", "x"}, Action::Help, {}},
      {{"--help"}, Action::Help, {}},
      {{"show", "a", "-h"}, Action::Help, {}},
      {{}, Action::Invalid, {}},
      {{"show"}, Action::Invalid, {}},
      {{"show", "a", "b"}, Action::Invalid, {}},
      {{"diff", "a"}, Action::Invalid, {}},
      {{"check", "-x", "a"}, Action::Invalid, {}},
      {{"write", "a"}, Action::Invalid, {}},
      {{"Show", "a"}, Action::Invalid, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Command command = ParseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.files, c.files);
    // The error text is empty exactly for valid commands, Help included.
    EXPECT_EQ(command.error.isEmpty(), c.action != Action::Invalid);
  }
}

// points takes no serial or one, which is reported in files. --folder defaults to "." and must be
// followed by a value. "--" lets a serial begin with '-'.
TEST(CommandLineTest, PointsTakesOneSerialAtMostAndAFolder) {
  const struct {
    QStringList arguments;
    Action action;
    QStringList serial;
    QString folder;
  } cases[] = {
      {{"points"}, Action::Points, {}, "."},
      {{"points", "ABC"}, Action::Points, {"ABC"}, "."},
      {{"points", "--folder", "/srv/tool"}, Action::Points, {}, "/srv/tool"},
      {{"points", "ABC", "--folder", "d"}, Action::Points, {"ABC"}, "d"},
      {{"points", "--folder", "d", "--", "-S1"}, Action::Points, {"-S1"}, "d"},
      {{"points", "--folder"}, Action::Invalid, {}, {}},
      {{"points", "A", "B"}, Action::Invalid, {}, {}},
      {{"points", "-x"}, Action::Invalid, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Command command = ParseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.files, c.serial);
    EXPECT_EQ(command.folder, c.folder);
    EXPECT_EQ(command.error.isEmpty(), c.action != Action::Invalid);
  }
}
