/*
 * Places a window at creation, in a fixed order: set its design size, scale it to the screen, then
 * fit it to the screen or centre it.
 */
#include "windowkit/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowCentring.h"

void PlaceFullScreen(QWidget* window, QSize design) {
  // The design size must be in place before scaling, which multiplies the current geometry.
  window->resize(design);
  ScaleToScreen(window);
  FitFullScreenConstraints(window, design);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->setGeometry(screen->availableGeometry());
  window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void PlaceCentred(QWidget* window, QSize design) {
  // Fixed means minimum = maximum = design; scaling multiplies both, so the window stays fixed at
  // the scaled size.
  window->setFixedSize(design);
  ScaleToScreen(window);
  // Centring comes after scaling because it uses the final size.
  CentreOnScreen(window);
}
