// Main of every test program: windows draw offscreen, and the per-user folders (settings, runtime
// files, temporary files) and the current folder point into a private folder that is removed at the
// end, so a test run never touches the user's own settings. Programs with windows build it with
// ECU_TEST_WINDOWS; the core-only ones get a core application and no window library.

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/WindowMessages.h"

#ifdef ECU_TEST_WINDOWS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  // An installed package's system-wide defaults must not reach the tests.
  qputenv("XDG_CONFIG_DIRS", (home.path() + "/system-config").toUtf8());
  qputenv("TMPDIR", (home.path() + "/tmp").toUtf8());
  for (const char* sub : {"/config", "/system-config", "/runtime", "/data", "/tmp", "/work"})
    QDir().mkpath(home.path() + sub);
  // The folder the tool is started from holds its records (restore points, recordings): a test
  // run keeps them in the private folder too.
  QDir::setCurrent(home.path() + "/work");
  QFile::setPermissions(home.path() + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  TestApplication app(argc, argv);
  RegisterWindowMessages();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
