#pragma once

#include <QSize>

class QWidget;

// How a window designed for an 800-pixel-wide screen takes its place, once, at creation, after
// its controls exist. Both scale the window and its controls by screen width / 800.

// A full-screen window (main window, file chooser, the working windows): `design` is its size on
// the design screen and its minimum; the limits are fitted to the screen and it opens maximised,
// filling the screen also where no window manager honours "maximised" (a bare X server).
void PlaceFullScreen(QWidget* window, QSize design);
// A small fixed-size window (wait, message, about): `design` scaled, centred on the screen.
void PlaceCentred(QWidget* window, QSize design);
