/*
 * Maps each live-bar colour to a fixed RGB screen colour, so the bar and the map markers draw with
 * the same values.
 */
#include "vehicle/common/BarColours.h"

namespace vehicle {

QColor ScreenColour(BarColour colour, const QPalette& palette) {
  switch (colour) {
    case BarColour::Green:
      return {0x00, 0xFF, 0x00};
    case BarColour::Red:
      return {0xFF, 0x00, 0x00};
    case BarColour::Blue:
      return {0x00, 0x00, 0xFF};
    case BarColour::SkyBlue:
      return {0xA6, 0xCA, 0xF0};
    case BarColour::MoneyGreen:
      return {0xC0, 0xDC, 0xC0};
    case BarColour::ToolTipBackground:
      break;
  }
  // Reached by ToolTipBackground, and by any value outside the listed enumerators.
  return palette.color(QPalette::ToolTipBase);
}

}  // namespace vehicle
