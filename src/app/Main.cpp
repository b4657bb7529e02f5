#include "app/Main.h"

#include <QApplication>
#include <QScreen>

#include "app/ScreenScaling.h"
#include "app/StartupLog.h"

TFormMain::TFormMain(const QString& appName, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(appName);
  setStyleSheet(QStringLiteral("QMainWindow { background-color: #a6caf0; }"));  // sky blue
  resize(kDesignSize);
  ScaleToScreen(this);
  FitFullScreenConstraints(this, kDesignSize);
  // Fill the screen even where no window manager honours "maximised" (a bare X server).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(screen->availableGeometry());
  }
}

void TFormMain::BringToFront() {
  qCInfo(lcStartup) << "brought to the front by another copy";
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  // A modal window that was active over the main window comes back on top of it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
    modal->raise();
    modal->activateWindow();
  }
}
