#include "vehicle/mapgrid/MapGridLooks.h"

namespace vehicle {

namespace {

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kToolTipYellow(0xFF, 0xFF, 0xE1);
const QColor kLightYellow(0xFF, 0xFF, 0x84);
const QColor kMenuGrey(0xF0, 0xF0, 0xF0);
const QColor kRed(0xFF, 0x00, 0x00);

// The emission marker is a third of the k-map's 20 pixels across on each side of the point.
constexpr int kKMapMarker = 20;
constexpr int kEmissionMarker = 2 * 20 / 3;

}  // namespace

// Focused and selected cells take the tool-tip background in the k-map and navy in the others.
const MapGridLook kKMapLook{.cell = kSkyBlue,
                            .text = kNavy,
                            .fixed = kTeal,
                            .fixedText = Qt::black,
                            .focusFill = kToolTipYellow,
                            .focusText = Qt::black,
                            .markerDiameter = kKMapMarker};
const MapGridLook kEmissionLook{.cell = kLightYellow,
                                .text = Qt::black,
                                .fixed = kBlue,
                                .fixedText = kLightYellow,
                                .focusFill = kNavy,
                                .focusText = kLightYellow,
                                .firstColumnFontPixels = 11,
                                .markerDiameter = kEmissionMarker};
const MapGridLook kTemperatureLook{.cell = kTeal,
                                   .text = Qt::white,
                                   .fixed = kTeal,
                                   .fixedText = Qt::white,
                                   .focusFill = kNavy,
                                   .focusText = Qt::white,
                                   .highlightFill = kMenuGrey,
                                   .highlightText = kTeal,
                                   .breakpointsRight = true};

// Defined after kKMapLook in this file, so it is initialised after it. Two maps share the
// window's width: in the window's own type, twelve columns of three digits fit side by side.
const MapGridLook kComparisonLook = [] {
  MapGridLook look = kKMapLook;
  look.fontPixels = 12;
  look.bold = false;
  look.markerDiameter = 0;
  look.markedFill = kRed;
  look.markedText = Qt::white;
  return look;
}();

}  // namespace vehicle
