/*
 * Runs the ecu-install-settings program as a separate process and checks what it leaves in the
 * user's settings store. Install starts the program from the test binary's folder or from a copy,
 * waits for it and collects its exit code and output. LoadAsTheToolDoes then reads the store
 * through VEdaZivevuriRava with the tool's own defaults. The success cases cover a first install,
 * keeping or forcing a user's values and a value of the wrong type. The parameterised failures
 * expect exit code 1, a message on standard error, nothing on standard output and a settings file
 * left as it was.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>

#include "settings/UserRegistry.h"
#include "settings/Vevoravurudovod.h"
#include "support/ConfigFolder.h"
#include "support/InstallFolder.h"

namespace {

// The program is built next to the test binary, so names are resolved against the running
// executable's folder rather than the working folder.
QString BinFile(const QString& name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

struct ProgramRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// A run that does not finish within 30 seconds returns exitCode -1 with empty output; a crash also
// gives -1, so only a normal exit reports the program's own code.
ProgramRun Install(const QStringList& arguments,
                   const QString& program = BinFile("ecu-install-settings")) {
  QProcess process;
  // The child gets the current environment, so an XDG_CONFIG_HOME set with qputenv earlier in a
  // test reaches the program.
  process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  process.start(program, arguments);
  ProgramRun run;
  if (!process.waitForFinished(30000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// The tool's own settings as start-up loads them.
struct Loaded {
  bool complete;
  QString mainPath;
  int comPort;
  int language;
};

// Uses the same defaults as the tool (empty MainPath, ComPort 0, Language 1), so a value the
// program did not write reads back as that default; complete is LoadData's result, which is false
// when a value was missing from the key.
Loaded LoadAsTheToolDoes() {
  VEdaZivevuriRava settings;
  settings.SetStringList(VEdaZivevuriRava::kStringValues, {"MainPath="});
  settings.SetStringList(VEdaZivevuriRava::kIntegerValues, {"ComPort=0", "Language=1"});
  settings.KeyName = kToolSettingsKey;
  Loaded loaded{settings.LoadData(), settings.GetStringData("MainPath"),
                settings.GetIntData("ComPort"), settings.GetIntData("Language")};
  // Clearing KeyName before the object is destroyed keeps it from saving the defaults back into
  // the store and hiding what the program wrote.
  settings.KeyName.clear();
  return loaded;
}

class InstallSettings : public testing::Test {
 protected:
  ConfigFolder folder_;
};

TEST_F(InstallSettings, FirstInstallLetsTheToolStart) {
  const ProgramRun run = Install({"--main-path", "/opt/gas-ecu"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("MainPath = /opt/gas-ecu (written)")) << run.out.toStdString();
  const Loaded loaded = LoadAsTheToolDoes();
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(loaded.mainPath, "/opt/gas-ecu");
  EXPECT_EQ(loaded.comPort, 0);
  EXPECT_EQ(loaded.language, 1);
}

// The user's ComPort 4 and Language 0 survive a plain reinstall, and a relative main path is made
// absolute against the working folder; with --force, the defaults 0 and 1 are written over both
// values.
TEST_F(InstallSettings, ReinstallKeepsTheUsersValuesUnlessForced) {
  {
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
    registry.WriteInteger("ComPort", 4);
    registry.WriteInteger("Language", 0);
  }
  ProgramRun run = Install({"--main-path", "gas"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("Language = 0 (kept)")) << run.out.toStdString();
  Loaded loaded = LoadAsTheToolDoes();
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(loaded.mainPath, QDir::current().absoluteFilePath("gas")) << "made absolute";
  EXPECT_EQ(loaded.comPort, 4);
  EXPECT_EQ(loaded.language, 0);

  run = Install({"--main-path", "/opt/new", "--force"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  loaded = LoadAsTheToolDoes();
  EXPECT_EQ(loaded.mainPath, "/opt/new");
  EXPECT_EQ(loaded.comPort, 0);
  EXPECT_EQ(loaded.language, 1);
}

// A first run without an installation folder saves MainPath empty (the user's data folder):
// that is no choice of the user's to keep.
TEST_F(InstallSettings, AnEmptyMainPathLeftByTheToolIsReplaced) {
  {
    UserRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
    registry.WriteString("MainPath", "");
    registry.WriteInteger("Language", 0);
  }
  const ProgramRun run = Install({"--main-path", "/opt/gas-ecu"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("MainPath = /opt/gas-ecu (written)")) << run.out.toStdString();
  const Loaded loaded = LoadAsTheToolDoes();
  EXPECT_EQ(loaded.mainPath, "/opt/gas-ecu");
  EXPECT_EQ(loaded.language, 0);
}

// ComPort is stored as text where an integer is expected: without --force the program exits 1,
// names the value, mentions --force and leaves the file byte for byte unchanged; with --force it
// rewrites the value so the tool's load is complete.
TEST_F(InstallSettings, ValueOfTheWrongTypeIsReplacedOnlyWhenForced) {
  const QByteArray damaged = "[Software]\nGasEcuService\\ComPort=COM1\n";
  ConfigFolder::WriteSettingsFile(damaged);
  ProgramRun run = Install({"--main-path", "/opt/gas"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("ComPort")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("--force")) << run.err.toStdString();
  EXPECT_EQ(ConfigFolder::ReadSettingsFile(), damaged);

  run = Install({"--main-path", "/opt/gas", "--force"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(LoadAsTheToolDoes().complete);
}

// Where the program runs from: the build folder (beside the real personalisation), or a copy
// of it alone, or a copy beside the personalisation library with the data file given.
enum class Folder { Build, ProgramAlone, ProgramAndLibrary };
// The user's settings store: none yet, a damaged settings file, or a folder that cannot hold one.
enum class Store { Fresh, Damaged, Unwritable };
// The section header is never closed; the SettingsFileDamaged case expects the program to report
// the file as damaged and leave it as it is.
const QByteArray kDamagedSettings = "[Software\nGasEcuService\\Language=dword:00000000\n";

struct FailureCase {
  const char* name;
  QStringList arguments;
  Folder folder;
  QByteArray dataFile;  // Resources.conf beside the copied library
  Store store;
  const char* message;
};

// gtest prints a parameter through PrintTo, so a failing instance is named by its case rather than
// shown as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class InstallSettingsFailure : public testing::TestWithParam<FailureCase> {
 protected:
  ConfigFolder folder_;
};

TEST_P(InstallSettingsFailure, ExitsOneWithAMessageAndWritesNothing) {
  const FailureCase& c = GetParam();
  QTemporaryDir install;
  QString program = BinFile("ecu-install-settings");
  // Every folder other than Build runs a copy in a temporary folder, away from the build folder's
  // library and data file; the copy is made executable for its owner so that it can be started.
  if (c.folder != Folder::Build) {
    program = install.filePath("ecu-install-settings");
    ASSERT_TRUE(QFile::copy(BinFile("ecu-install-settings"), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The data file is written beside the copied library; an empty dataFile leaves Resources.conf
  // empty instead of absent.
  if (c.folder == Folder::ProgramAndLibrary) {
    ASSERT_TRUE(QFile::copy(BinFile("libResources.so"), install.filePath("libResources.so")));
    QFile conf(install.filePath("Resources.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(c.dataFile);
  }
  if (c.store == Store::Damaged) ConfigFolder::WriteSettingsFile(kDamagedSettings);
  // The settings file is created first so that its path exists as a regular file before the config
  // home is pointed at it.
  if (c.store == Store::Unwritable) {
    ConfigFolder::WriteSettingsFile("");
    qputenv("XDG_CONFIG_HOME", UserRegistry::FilePath().toUtf8());  // a file, not a folder
  }
  // Taken after the store is prepared: whatever the failure, the run must neither create nor
  // remove the settings file.
  const bool existed = QFile::exists(UserRegistry::FilePath());
  const ProgramRun run = Install(c.arguments, program);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  EXPECT_EQ(QFile::exists(UserRegistry::FilePath()), existed);
  // Only the damaged case starts with content; every other case, including Unwritable where the
  // file was created empty, must leave it empty.
  EXPECT_EQ(ConfigFolder::ReadSettingsFile(), c.store == Store::Damaged ? kDamagedSettings : "");
}

// Valid arguments, so the cases that use them fail only because of their folder or store.
const QStringList kArguments = {"--main-path", "/opt/gas"};

// The last argument names each instance after its case, giving test names such as
// Failures/InstallSettingsFailure.ExitsOneWithAMessageAndWritesNothing/NoMainPath.
INSTANTIATE_TEST_SUITE_P(
    Failures, InstallSettingsFailure,
    testing::Values(
        FailureCase{"NoMainPath", {}, Folder::Build, {}, Store::Fresh, "--main-path"},
        FailureCase{
            "EmptyMainPath", {"--main-path", ""}, Folder::Build, {}, Store::Fresh, "--main-path"},
        FailureCase{"UnknownOption",
                    {"--main-path", "/x", "--colour"},
                    Folder::Build,
                    {},
                    Store::Fresh,
                    "colour"},
        FailureCase{"LibraryMissing",
                    kArguments,
                    Folder::ProgramAlone,
                    {},
                    Store::Fresh,
                    "libResources.so"},
        FailureCase{"DataFileEmpty", kArguments, Folder::ProgramAndLibrary, "", Store::Fresh,
                    "Resources.conf"},
        FailureCase{"DataFileDamaged", kArguments, Folder::ProgramAndLibrary,
                    "AppName = X\nRegKey\n", Store::Fresh, "Resources.conf"},
        FailureCase{"SettingsNotWritable",
                    kArguments,
                    Folder::Build,
                    {},
                    Store::Unwritable,
                    "cannot write"},
        FailureCase{
            "SettingsFileDamaged", kArguments, Folder::Build, {}, Store::Damaged, "is damaged"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
