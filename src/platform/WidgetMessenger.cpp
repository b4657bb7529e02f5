#include "platform/WidgetMessenger.h"

#include <QApplication>
#include <QWidget>

void WidgetMessenger::PostToAllWindows(int message, std::intptr_t wParam, std::intptr_t lParam) {
  // A window deleted before the event is delivered takes it with it: Qt drops the events posted
  // to an object when it is destroyed.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QCoreApplication::postEvent(window, new WindowMessageEvent(message, wParam, lParam));
  }
}

void WidgetMessenger::SendToActiveWindow(int message, std::intptr_t wParam, std::intptr_t lParam) {
  // The focused window first: a wait window shown over a modal dialog is active while the dialog
  // is still the modal one, and it is the window the progress is meant for.
  QWidget* target = QApplication::activeWindow();
  if (target == nullptr) target = QApplication::activeModalWidget();
  if (target == nullptr) return;
  WindowMessageEvent event(message, wParam, lParam);
  QCoreApplication::sendEvent(target, &event);
}
