// Runs the built ecu-config on files made with the tool's pass phrase, in a folder of its own,
// and checks exit statuses, printed lines and that the folder is left exactly as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "bindings/Personalisation.h"
#include "persistence/MltpContainer.h"
#include "settings/UserRegistry.h"
#include "support/InstallFolder.h"

namespace {

// Expected stderr texts of a refused file, in English when no language is set and in Italian for
// Language 0.
constexpr char kEnglishRefusal[] = "Unable to read the data from the selected file.";
constexpr char kItalianRefusal[] = "Impossibile leggere i dati dal file impostato.";

// Byte 0xE9 tests the code-page decoding of values, and Prt0000 holds a text that must never be
// printed.
constexpr char kPlainA[] =
    "[Generale]\r\nDescrizAuto=Panda 1.2 Caf\xe9\r\nEuro=4\r\n[TPS]\r\nMin=10\r\n"
    "[Sez0000]\r\nPrt0000=FW-SECRET-1\r\n";
// Differs from kPlainA in Euro, an added TPS/Max and the protected value.
constexpr char kPlainB[] =
    "[Generale]\r\nDescrizAuto=Panda 1.2 Caf\xe9\r\nEuro=5\r\n[TPS]\r\nMin=10\r\nMax=90\r\n"
    "[Sez0000]\r\nPrt0000=FW-SECRET-2\r\n";

// exit stays -1 when the program does not finish in time or does not exit normally.
struct ProgramRun {
  int exit = -1;
  QString out;
  QString err;
};

class EcuConfigProgramTest : public ::testing::Test {
 protected:
  // Settings are cleared, so the English text is the default. The personalisation supplies the
  // pass phrase for the containers and the settings key the program reads. Beside the good files
  // the folder holds an unscrambled file, a truncated one, one made with another pass phrase and a
  // subfolder.
  void SetUp() override {
    ClearSettings();
    ASSERT_TRUE(folder_.isValid());
    Personalisation personalisation;
    ASSERT_TRUE(personalisation.Bind());
    pass_ = personalisation.GetPass();
    regKey_ = QStringLiteral("\\Software\\") + personalisation.GetRegKey();
    MakeConfiguration("a.g34", kPlainA);
    MakeConfiguration("a-copy.g34", kPlainA);
    MakeConfiguration("b.g34", kPlainB);
    Write("plain.g34", kPlainA);
    QByteArray cut = *MltpContainer::Scramble(kPlainA, pass_);
    // Dropping the last 5 bytes leaves a container that no longer decodes.
    cut.chop(5);
    Write("cut.g34", cut);
    Write("other-pass.g34", *MltpContainer::Scramble(kPlainA, "another pass phrase"));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("sub")));
  }
  void TearDown() override { ClearSettings(); }

  // An ASSERT here ends only this helper, not the calling test.
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(folder_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  void MakeConfiguration(const QString& name, const char* plain) {
    const std::optional<QByteArray> container = MltpContainer::Scramble(plain, pass_);
    ASSERT_TRUE(container);
    Write(name, *container);
  }

  // Every entry of the folder with its bytes and modification time.
  QMap<QString, QByteArray> Snapshot() const {
    QMap<QString, QByteArray> entries;
    const QDir dir(folder_.path());
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
      QFile file(info.filePath());
      QByteArray bytes = info.lastModified().toString(Qt::ISODateWithMs).toUtf8();
      if (info.isFile() && file.open(QIODevice::ReadOnly)) bytes += file.readAll();
      entries.insert(info.fileName(), bytes);
    }
    return entries;
  }

  // The working folder is the test folder so relative file names resolve there. The program gets
  // 30 seconds to finish.
  ProgramRun Start(const QStringList& arguments) const {
    QProcess process;
    process.setWorkingDirectory(folder_.path());
    process.start(QStringLiteral(ECU_BIN_DIR "/ecu-config"), arguments);
    ProgramRun run;
    if (!process.waitForFinished(30000)) return run;
    run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
  }

  QTemporaryDir folder_;
  QByteArray pass_;
  QString regKey_;
};

// Exit 0 means no difference or success and 1 means diff found differences. The printed lines
// follow the listing rules, and no run may change the folder.
TEST_F(EcuConfigProgramTest, ShowDiffAndCheckAnswerWithTheirExitStatusesAndWriteNothing) {
  const QMap<QString, QByteArray> before = Snapshot();
  const struct {
    QStringList arguments;
    int exit;
    QString out;
  } cases[] = {
      {{"show", "a.g34"},
       0,
       // The text's byte 0xE9 is printed (UTF-8) as the code page 1252 character it stands for.
       "Generale/DescrizAuto = Panda 1.2 Caf\xc3\xa9\nGenerale/Euro = 4\nTPS/Min = 10\n"
       "Sez0000/Prt0000 = (protected value)\n"},
      {{"diff", "a.g34", "a-copy.g34"}, 0, ""},
      {{"diff", "a.g34", "b.g34"},
       1,
       "Generale/Euro: 4 | 5\nSez0000/Prt0000: (protected value) | (protected value, differs)\n"
       "TPS/Max: (absent) | 90\n"},
      {{"check", "a.g34"}, 0, "a.g34: OK\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ProgramRun run = Start(c.arguments);
    EXPECT_EQ(run.exit, c.exit) << run.err.toStdString();
    EXPECT_EQ(run.out, c.out);
    // The protected values of both files contain SECRET, so this proves they are never printed.
    EXPECT_FALSE(run.out.contains(QLatin1String("SECRET")));
  }
  EXPECT_EQ(Snapshot(), before);
}

// Every refusal exits 2 with nothing on stdout. The reason names the file, and stderr carries the
// tool's own refusal text.
TEST_F(EcuConfigProgramTest, RefusedFilesGiveTheToolsTextAndTheirReasonWithStatusTwo) {
  const QMap<QString, QByteArray> before = Snapshot();
  const struct {
    QStringList arguments;
    const char* reason;
  } cases[] = {
      {{"check", "missing.g34"}, "missing.g34: no such file"},
      {{"check", "sub"}, "sub: is a folder"},
      {{"check", "plain.g34"}, "plain.g34: not a configuration file"},
      {{"check", "cut.g34"}, "cut.g34: damaged"},
      {{"check", "other-pass.g34"}, "other-pass.g34: damaged"},
      {{"show", "cut.g34"}, "cut.g34: damaged"},
      {{"diff", "a.g34", "missing.g34"}, "missing.g34: no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ProgramRun run = Start(c.arguments);
    EXPECT_EQ(run.exit, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(kEnglishRefusal))) << run.err.toStdString();
  }
  EXPECT_EQ(Snapshot(), before);
}

// Language 0 in the personalisation's settings key switches the refusal to Italian.
TEST_F(EcuConfigProgramTest, RefusalSpeaksTheLanguageOfTheUsersSettings) {
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(regKey_, true));
  registry.WriteInteger(QStringLiteral("Language"), 0);
  ASSERT_TRUE(registry.CloseKey());
  const ProgramRun run = Start({"check", "cut.g34"});
  EXPECT_EQ(run.exit, 2);
  EXPECT_TRUE(run.err.contains(QLatin1String(kItalianRefusal))) << run.err.toStdString();
}

// Help goes to stdout with exit 0; a usage mistake puts the usage on stderr with exit 2.
TEST_F(EcuConfigProgramTest, UsageMistakesExitTwoAndHelpExitsZero) {
  const ProgramRun help = Start({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_TRUE(help.out.startsWith(QLatin1String("Usage: ecu-config")));
  for (const QStringList& arguments :
       {QStringList{}, QStringList{"diff", "a.g34"}, QStringList{"write", "a.g34"}}) {
    const ProgramRun run = Start(arguments);
    EXPECT_EQ(run.exit, 2);
    EXPECT_TRUE(run.err.contains(QLatin1String("Usage:"))) << run.err.toStdString();
  }
}

}  // namespace
