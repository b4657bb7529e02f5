#include "app/Main.h"

#include <QApplication>

#include "app/StartupLog.h"

TFormMain::TFormMain(const QString& appName, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(appName);
  setStyleSheet(QStringLiteral("QMainWindow { background-color: #a6caf0; }"));  // sky blue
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
