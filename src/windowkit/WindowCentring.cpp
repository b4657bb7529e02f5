/*
 * Centres a window on the usable area of the primary screen.
 */
#include "windowkit/WindowCentring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint CentredTopLeft(QSize size, const QRect& area) {
  // A 400 x 300 window in a 1280 x 1024 area at the origin gets (440, 362).
  return {area.x() + (area.width() - size.width()) / 2,
          area.y() + (area.height() - size.height()) / 2};
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (window == nullptr || screen == nullptr) return;
  window->move(CentredTopLeft(window->size(), screen->availableGeometry()));
}
