/*
 * Pushes the shape on Qt's override-cursor stack when a guard is built and pops it when the guard
 * is destroyed.
 */
#include "windowkit/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursorGuard::BusyCursorGuard(Qt::CursorShape shape) {
  QGuiApplication::setOverrideCursor(shape);
}

BusyCursorGuard::~BusyCursorGuard() {
  QGuiApplication::restoreOverrideCursor();
}
