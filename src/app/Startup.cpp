#include "app/Startup.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSysInfo>
#include <QTimer>
#include <stdexcept>

#include "app/Main.h"
#include "app/SingleInstance.h"
#include "app/StartupLog.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "link/StartupTexts.h"
#include "platform/Dialogs.h"
#include "platform/XdgMailClient.h"
#include "settings/InstallationFolder.h"
#include "settings/UserRegistry.h"

Q_LOGGING_CATEGORY(lcStartup, "ecu.startup", QtWarningMsg)

namespace {

constexpr const char* kHandOverTitle = "Initializing...";

// A fatal start-up problem; its text is shown as it stands.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

Startup::Startup(Ports ports) : ports_(ports) {}

bool Startup::IsSupportedPlatform() {
  return QSysInfo::kernelType() == QLatin1String("linux");
}

void Startup::DefaultMessageLoop(TFormMain& mainWindow) {
  mainWindow.showMaximized();
  QTimer::singleShot(0, &mainWindow, [] { qCInfo(lcStartup) << "main window shown"; });
  QApplication::exec();
}

int Startup::Run(const MessageLoop& loop) {
  outcome_ = {};
  if (!IsSupportedPlatform()) {
    ports_.dialogs.ShowMessage(QString::fromLatin1(kTextPlatformError),
                               QString::fromLatin1(kCaptionPlatformError), MessageIcon::Error);
    return 0;
  }
  Personalisation personalisation;
  try {
    if (!personalisation.Bind()) throw StartupError(kTextFilesMissing);
    RunBound(loop, personalisation);
  } catch (const std::exception& error) {
    // The application's general error handler: the text in a standard error box, then end.
    outcome_.error = QString::fromUtf8(error.what());
    ports_.dialogs.ShowMessage(outcome_.error, QApplication::applicationDisplayName(),
                               MessageIcon::Error);
  }
  return 0;
}

void Startup::RunBound(const MessageLoop& loop, Personalisation& personalisation) {
  const QString appName = personalisation.GetAppName();
  QPixmap icon;
  if (icon.loadFromData(personalisation.ResourceBytes(kResourceKindIcon, kIconApplication))) {
    QApplication::setWindowIcon(QIcon(icon));
  }

  SingleInstance instance(appName);
  if (!instance.Acquire()) {
    // Another copy runs: rename this one so it is never taken for the running copy, ask the
    // running copy to the front and end without a window of our own.
    QApplication::setApplicationDisplayName(QString::fromLatin1(kHandOverTitle));
    const bool answered = instance.ActivateRunning();
    qCInfo(lcStartup) << "handed over to the running copy, answered:" << answered;
    outcome_.handedOver = true;
    return;
  }
  QApplication::setApplicationDisplayName(appName);

  ConfigBaseLibrary configBase;
  if (!configBase.Bind()) throw StartupError(kTextConfigFilesMissing);
  outcome_.configBaseLoaded = true;
  qCInfo(lcStartup) << "base configurations bound";

  // Destroyed in reverse order before the libraries above are freed.
  TStreamDati streamDati(personalisation, ports_.dialogs, ports_.clock, ports_.messenger);
  streamDati.SetConfigResources(
      [&configBase](int number, int kind) { return configBase.ResourceBytes(number, kind); });
  if (streamDati.StartupFlag() != 0) {
    // The folder the tool works in, before the main window takes it as its start folder.
    QString folder;
    const QString problem = InstallationFolder::Enter(
        streamDati.VevOravurudOvod.GetStringData(QLatin1String(InstallationFolder::kSettingName)),
        &folder);
    if (!problem.isEmpty()) {
      throw StartupError(QString::fromLatin1(kTextInstallationFolderUnusable)
                             .arg(folder, problem, UserRegistry::FilePath())
                             .toStdString());
    }
    qCInfo(lcStartup) << "installation folder" << folder;
  }
  XdgMailClient mail;
  TFormMain formMain(
      appName, {streamDati, personalisation, ports_.dialogs, ports_.clock, ports_.messenger, mail},
      configBase);
  outcome_.mainWindowCreated = true;
  QObject::connect(&instance, &SingleInstance::activationRequested, &formMain,
                   &TFormMain::BringToFront);

  if (streamDati.StartupFlag() != 0) {
    outcome_.messageLoopRan = true;
    loop(formMain);
  }
}
