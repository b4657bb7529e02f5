/*
 * Walks every top-level widget and sets or clears only the minimised bit on visible ones that are
 * not popups or tooltips, keeping the rest of their window state.
 */
#include "windowkit/ApplicationWindows.h"

#include <QApplication>
#include <QWidget>

namespace {
bool IsApplicationWindow(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return w->isVisible() && type != Qt::Popup && type != Qt::ToolTip;
}
}  // namespace

void MinimiseApplication() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (IsApplicationWindow(w) && !w->isMinimized()) {
      // OR-ing keeps a maximised or full-screen bit, so the masked restore brings the window back
      // to that state.
      w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
  }
}

void RestoreApplication() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (IsApplicationWindow(w) && w->isMinimized()) {
      w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
  }
}
