#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Top-left corner that centres a window of `size` in `area` (it may lie outside `area` when the
// window is larger).
QPoint CentredTopLeft(QSize size, const QRect& area);
// Moves `window` to the centre of the primary screen's usable area.
void CentreOnScreen(QWidget* window);
