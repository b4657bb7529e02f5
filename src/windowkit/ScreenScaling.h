#pragma once

#include <QSize>

class QWidget;

// Every window is designed for a screen this many pixels wide.
inline constexpr int kDesignScreenWidth = 800;

// Factor by which a window designed for kDesignScreenWidth is scaled on a screen `screenWidth`
// pixels wide (1024 gives 1.28); 1 for a width that is not positive.
double ScaleFactorForScreenWidth(int screenWidth);
// The factor for the primary screen's width (1 without a screen).
double PrimaryScreenScaleFactor();
// Factor of the small dialogs that also follow the screen's resolution: (width x 96) / (dots per
// inch x kDesignScreenWidth); 1 when either is not positive.
double ScaleFactorForScreen(int screenWidth, double dotsPerInch);

// Scales `window` and every widget inside it once by `factor`: the window's size, each child's
// position and size, every minimum and maximum size (so fixed sizes too), layout margins and
// spacings, and fonts (each explicitly set font once; inherited fonts follow their parent). The
// window's own position is left alone: windows centre themselves after scaling. Windows it owns
// (a splash, a dialog) are left alone too. A factor of 1 changes nothing.
void ScaleWidgetTree(QWidget* window, double factor);
// ScaleWidgetTree with the primary screen's factor; windows call it once, at creation.
void ScaleToScreen(QWidget* window);
// The main window's style sheet keeps a window's font from reaching the controls inside it, so
// ScaleWidgetTree, which leaves inherited fonts to their parent, would not scale theirs: gives
// every control of `window` without a font of its own the window's font, explicitly. Call it
// before scaling.
void GiveControlsTheWindowFont(QWidget* window);
// The style draws check-box and radio-button indicators at a fixed size, whatever the font: sets
// those of `window` to the style's size times `factor`, and the gap to their text likewise, so
// that they grow with the window.
void ScaleIndicators(QWidget* window, double factor);

struct SizeConstraints {
  QSize minimum;
  QSize maximum;
};
// Size limits of a full-screen window on a screen of size `screen`: at most the screen, at least
// the design minimum scaled by the screen's width factor. A scaled minimum taller (or wider) than
// the screen is cut to the screen, so that the window still fits a screen whose proportions
// differ from the design's.
SizeConstraints FullScreenConstraints(QSize screen, QSize designMinimum);
// Applies FullScreenConstraints for the primary screen to `window`.
void FitFullScreenConstraints(QWidget* window, QSize designMinimum);
