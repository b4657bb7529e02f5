// The tool installed with `cmake --install` into a temporary prefix: its programs find their
// components from where they are installed, and the desktop files are sound.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>

#include "support/EcusimProcess.h"
#include "support/InstallFolder.h"

namespace {

constexpr int kInstallTimeoutMs = 60000;
constexpr int kConnectTimeoutMs = 60000;

class InstalledTool : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = std::make_unique<QTemporaryDir>();
    root_ = std::make_unique<QTemporaryDir>();
    // As `cmake --install` into a prefix, and as the package lays it out: /usr below a root,
    // the system-wide defaults in the root's /etc.
    // Without a temporary root, DESTDIR would be empty and /usr the real one.
    installed_ = prefix_->isValid() && root_->isValid() && Install(prefix_->path(), {}) &&
                 Install("/usr", root_->path());
  }
  static void TearDownTestSuite() {
    prefix_.reset();
    root_.reset();
  }

  static bool Install(const QString& prefix, const QString& destDir) {
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", destDir);
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(ECU_CMAKE_COMMAND),
                  {"--install", QStringLiteral(ECU_BUILD_DIR), "--prefix", prefix});
    const bool done = install.waitForFinished(kInstallTimeoutMs) &&
                      install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
    installLog_ += install.readAll();
    return done;
  }

  void SetUp() override { ASSERT_TRUE(installed_) << installLog_.toStdString(); }

  // Starts the installed tool as a new user would: an empty home, no settings written.
  static void FirstRunOfANewUser(const QString& bin);

  static QString Installed(const QString& relative) { return prefix_->filePath(relative); }
  // The same file in the package's layout.
  static QString InstalledBelowUsr(const QString& relative) {
    return root_->filePath("usr/" + relative);
  }

  static QString DesktopFile() {
    return Installed(QStringLiteral("share/applications/" ECU_APP_ID ".desktop"));
  }

 private:
  static inline std::unique_ptr<QTemporaryDir> prefix_;
  static inline std::unique_ptr<QTemporaryDir> root_;
  static inline bool installed_ = false;
  static inline QByteArray installLog_;
};

// A new user, nothing written beforehand: the installation's system-wide defaults are enough,
// and the user's records go to the user's data folder, not to the folder the tool starts in.
TEST_F(InstalledTool, ANewUsersFirstRunShowsTheMainWindowAndConnectsWithNoSettingsWritten) {
  for (const bool packageLayout : {false, true}) {
    SCOPED_TRACE(packageLayout ? "installed below /usr" : "installed into a prefix");
    FirstRunOfANewUser(packageLayout ? InstalledBelowUsr("bin") : Installed("bin"));
  }
}

void InstalledTool::FirstRunOfANewUser(const QString& bin) {
  QTemporaryDir home;
  EcusimProcess server({}, bin + "/ecusim");
  ASSERT_FALSE(server.Device().isEmpty());

  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    env.remove(name);
  env.insert("HOME", home.path());
  // Only this installation's own defaults, whatever the machine has in /etc/xdg.
  env.insert("XDG_CONFIG_DIRS", home.filePath("no-system-config"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_LOGGING_RULES", "ecu.startup.info=true");
  env.insert("ECU_LINK_DEVICE", server.Device());
  tool.setProcessEnvironment(env);
  tool.setWorkingDirectory(home.path());
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(bin + "/ecuservice", {});
  ASSERT_TRUE(tool.waitForStarted());
  QByteArray log;
  QElapsedTimer waited;
  waited.start();
  while (!log.contains("first connection:") && tool.state() == QProcess::Running &&
         waited.elapsed() < kConnectTimeoutMs) {
    tool.waitForReadyRead(500);
    log += tool.readAll();
  }
  log += tool.readAll();
  EXPECT_TRUE(log.contains("main window shown")) << log.toStdString();
  EXPECT_TRUE(log.contains("first connection: connected")) << log.toStdString();

  tool.terminate();
  if (!tool.waitForFinished(5000)) tool.kill();
  tool.waitForFinished(5000);
  // The connect's restore point is kept in the data folder; the home holds only XDG's folders.
  const QDir data(home.filePath(".local/share/ecuservice"));
  EXPECT_TRUE(data.exists("RestorePoints")) << data.entryList().join(' ').toStdString();
  for (const QString& entry :
       QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    EXPECT_TRUE(entry == ".config" || entry == ".local") << entry.toStdString();
  }
}

TEST_F(InstalledTool, TheSettingsInstallerFindsThePersonalisationFromTheInstalledPrograms) {
  ClearSettings();
  QTemporaryDir workshop;
  QProcess settings;
  settings.setProcessChannelMode(QProcess::MergedChannels);
  settings.start(Installed("bin/ecu-install-settings"), {"--main-path", workshop.path()});
  ASSERT_TRUE(settings.waitForFinished(kInstallTimeoutMs));
  EXPECT_EQ(settings.exitCode(), 0) << settings.readAll().toStdString();
  ClearSettings();
}

TEST_F(InstalledTool, KeepsThePersonalisationDataReadableByItsOwnerOnly) {
  const QFile::Permissions permissions =
      QFile::permissions(Installed(ECU_INSTALL_COMPONENT_DIR "/Resources.conf"));
  EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
  EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST_F(InstalledTool, DesktopEntryValidatesAndItsIconIsInstalled) {
  QFile entry(DesktopFile());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  const QByteArray text = entry.readAll();
  EXPECT_TRUE(text.contains("\nIcon=" ECU_APP_ID "\n"));
  EXPECT_TRUE(text.contains("\nExec=ecuservice"));
  EXPECT_TRUE(QFileInfo::exists(Installed("share/icons/hicolor/64x64/apps/" ECU_APP_ID ".png")));

  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
  QProcess validate;
  validate.setProcessChannelMode(QProcess::MergedChannels);
  validate.start(validator, {DesktopFile()});
  ASSERT_TRUE(validate.waitForFinished(kInstallTimeoutMs));
  EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
}

TEST_F(InstalledTool, MetainfoIsWellFormedAndLaunchesTheDesktopEntry) {
  QFile metainfo(Installed("share/metainfo/" ECU_APP_ID ".metainfo.xml"));
  ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&metainfo);
  QString id;
  QString launchable;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("id")) id = xml.readElementText();
    if (xml.name() == QLatin1String("launchable")) launchable = xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                               << xml.lineNumber();
  EXPECT_EQ(id, QStringLiteral(ECU_APP_ID));
  EXPECT_EQ(launchable, QFileInfo(DesktopFile()).fileName());
}

}  // namespace
