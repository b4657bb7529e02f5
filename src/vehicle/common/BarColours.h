#pragma once

#include <QColor>
#include <QPalette>

#include "vehicle/common/LiveBar.h"

namespace vehicle {

// The screen colour of a live-bar colour: the live bar's labels and the maps' markers draw with
// the same ones. The tool-tip background comes from the widget's palette.
QColor ScreenColour(BarColour colour, const QPalette& palette);

}  // namespace vehicle
