/*
 * Runs the whole start-up sequence against temporary installation folders and scripted dialogs, a
 * virtual clock and a recording messenger. The message loop is replaced by a callback that records
 * the main window's caption and size. Each test checks which error messages were shown, in what
 * order, and the Outcome flags: configuration loaded, main window created, loop ran. Settings and
 * the component search folder are shared process state, so the fixture clears them around every
 * test. It also restores the working folder that start-up changes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "app/Main.h"
#include "app/Startup.h"
#include "link/StartupTexts.h"
#include "platform/ComponentLibrary.h"
#include "settings/UserRegistry.h"
#include "support/ConfigFolder.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"
#include "support/VirtualClock.h"

namespace {

// Fixture shared by every start-up test; each test builds its own InstallFolder.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearSettings(); }
  // TearDown undoes the three pieces of process-wide state a run can leave behind: the search
  // folder, the stored settings and the current folder.
  void TearDown() override {
    ComponentLibrary::SetSearchFolder({});
    ClearSettings();
    QDir::setCurrent(startFolder_);  // start-up enters the installation folder
  }

  // Runs start-up from `folder`; the message loop records the main window's caption and returns.
  Startup::Outcome Run(const InstallFolder& folder) {
    // The component library must look in the test folder before Startup is built, or it would
    // search elsewhere.
    ComponentLibrary::SetSearchFolder(folder.Path());
    Startup startup({dialogs_, clock_, messenger_});
    // Run is given the callback in place of the real message loop; it is expected to return 0 even
    // when start-up stops on an error.
    EXPECT_EQ(startup.Run([this](TFormMain& main) {
      caption_ = main.windowTitle();
      size_ = main.size();
    }),
              0);
    return startup.Result();
  }

  // Captured when the fixture is built, before any start-up has moved into an installation folder.
  const QString startFolder_ = QDir::currentPath();
  ScriptedDialogs dialogs_;
  VirtualClock clock_;
  RecordingMessenger messenger_;
  QString caption_;
  QSize size_;
};

TEST_F(StartupTest, InstalledToolRunsWithTheMainWindowCaptionedWithTheAppName) {
  InstallFolder folder;
  ASSERT_TRUE(folder.Ok());
  InstallSettings(folder.Path());
  const auto outcome = Run(folder);
  // On failure the messages are printed joined by '|', so an unexpected dialog is visible in the
  // log.
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty()) << dialogs_.MessageTexts().join("|").toStdString();
  EXPECT_TRUE(outcome.configBaseLoaded);
  EXPECT_TRUE(outcome.messageLoopRan);
  EXPECT_EQ(caption_, "Gas ECU Service");
  EXPECT_EQ(size_, QGuiApplication::primaryScreen()->availableGeometry().size())
      << "the main window fills the screen";
}

// A package installs system-wide defaults and no per-user setting: a new user's first run works
// in the user's data folder, created for it, and the user's settings file gets the values.
TEST_F(StartupTest, FirstRunOfAPackageUsesTheSystemDefaultsAndTheUsersDataFolder) {
  InstallFolder folder;
  SystemDefaultsFolder system(
      "[Software]\nGasEcuService\\ComPort=dword:00000000\n"
      "GasEcuService\\Language=dword:00000001\n");
  QTemporaryDir dataHome;
  // XDG_DATA_HOME is pointed at a temporary folder so the per-user data folder is created there.
  // The previous value is put back right after the run.
  const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
  QString workedIn;
  ComponentLibrary::SetSearchFolder(folder.Path());
  Startup startup({dialogs_, clock_, messenger_});
  startup.Run([&workedIn](TFormMain&) { workedIn = QDir::currentPath(); });
  qputenv("XDG_DATA_HOME", previousDataHome);

  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty()) << dialogs_.MessageTexts().join("|").toStdString();
  EXPECT_TRUE(startup.Result().messageLoopRan);
  const QString expected = dataHome.filePath("ecuservice");
  EXPECT_EQ(workedIn, expected);
  // 0x0077 covers the group and other read, write and execute bits of QFile::Permissions, so the
  // result must be zero.
  EXPECT_EQ(QFile::permissions(expected) & 0x0077, 0) << "the folder is its owner's only";
  const QByteArray saved = ConfigFolder::ReadSettingsFile();
  EXPECT_TRUE(saved.contains("Language=dword:00000001")) << saved.toStdString();
}

// Each case names a folder in the settings that cannot serve as the installation folder. The run
// must show one message naming the path and the reason. It must not enter the folder, and it must
// not create a folder there.
TEST_F(StartupTest, AnInstallationFolderThatCannotBeUsedEndsWithItsNameAndTheReason) {
  const struct {
    const char* name;
    bool file;  // a file stands where the folder should be
    const char* reason;
  } cases[] = {
      {"not-a-folder", true, "not a folder"},
      // A named folder that is missing (a share not mounted) is not made in its place.
      {"missing", false, "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallFolder folder;
    InstallSettings(folder.FilePath(c.name));
    // For the first case a plain file takes the folder's name, so the path exists but is not a
    // directory.
    if (c.file) folder.Write(c.name, "a file");
    // The scripted dialogs keep their history across iterations, so each case starts from an empty
    // list.
    dialogs_.Clear();
    const auto outcome = Run(folder);
    ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
    const QString text = dialogs_.MessageTexts().front();
    EXPECT_TRUE(text.contains(folder.FilePath(c.name)) && text.contains(c.reason))
        << text.toStdString();
    EXPECT_FALSE(outcome.messageLoopRan);
    EXPECT_EQ(QDir::currentPath(), startFolder_);
    EXPECT_EQ(QFileInfo(folder.FilePath(c.name)).isDir(), false);
  }
}

TEST_F(StartupTest, MissingSettingsAndCommunicationAreBothReportedInOrderAndTheLoopIsSkipped) {
  // No InstallSettings call is made and the communication part is left out. Both faults are
  // reported, settings first, yet the main window is still created.
  InstallFolder folder(InstallFolder::kAll & ~InstallFolder::kCommunication);
  const auto outcome = Run(folder);
  EXPECT_EQ(dialogs_.MessageTexts(),
            (QStringList{kTextSettingsMissing, kTextCommunicationMissing}));
  for (const auto& shown : dialogs_.History()) {
    EXPECT_EQ(shown.caption, "Gas ECU Service");
    EXPECT_EQ(shown.icon, MessageIcon::Error);
  }
  EXPECT_TRUE(outcome.mainWindowCreated);
  EXPECT_FALSE(outcome.messageLoopRan);
}

// These three faults end start-up before the main window exists. The single message shown is also
// the Outcome's error text.
TEST_F(StartupTest, MissingPersonalisationOrBaseConfigurationsEndsWithTheirText) {
  struct Case {
    const char* name;
    int parts;
    QByteArray damagedConf;
    const char* text;
  };
  const Case cases[] = {
      {"no personalisation",
       InstallFolder::kAll & ~InstallFolder::kResources,
       {},
       kTextFilesMissing},
      {"damaged personalisation data", InstallFolder::kAll, "AppName = only\n", kTextFilesMissing},
      {"no base configurations",
       InstallFolder::kAll & ~InstallFolder::kConfigBase,
       {},
       kTextConfigFilesMissing},
  };
  for (const auto& c : cases) {
    InstallFolder folder(c.parts);
    // Overwrites the installed Resources.conf with a line lacking the data the personalisation
    // needs.
    if (!c.damagedConf.isEmpty()) folder.Write("Resources.conf", c.damagedConf);
    InstallSettings(folder.Path());
    dialogs_.Clear();
    const auto outcome = Run(folder);
    EXPECT_EQ(dialogs_.MessageTexts(), QStringList{c.text}) << c.name;
    EXPECT_EQ(outcome.error, c.text) << c.name;
    EXPECT_FALSE(outcome.mainWindowCreated) << c.name;
    EXPECT_FALSE(outcome.messageLoopRan) << c.name;
  }
}

// ComPort is stored as a string where start-up reads a number. The one message must name the
// setting so the user can find it.
TEST_F(StartupTest, SettingOfTheWrongTypeEndsWithAClearMessage) {
  InstallFolder folder;
  InstallSettings(folder.Path());
  {
    UserRegistry registry;
    // false: the key was already made by InstallSettings and is opened, not created.
    ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, false));
    registry.WriteString("ComPort", "three");
    registry.CloseKey();
  }
  const auto outcome = Run(folder);
  ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
  EXPECT_TRUE(dialogs_.MessageTexts().front().contains("ComPort"));
  EXPECT_FALSE(outcome.messageLoopRan);
}

}  // namespace
