/*
 * Derives a scale factor from the screen width against the 800-pixel design width and applies it
 * to a window. ScaleWidgetTree first records every widget of the window, then scales fonts, size
 * limits, geometry and layout spacing from those records, so no change read back from a parent can
 * distort a child. GiveControlsTheWindowFont and ScaleIndicators are separate passes the caller
 * runs around that scaling. FullScreenConstraints turns the same factor into size limits that are
 * capped at the screen.
 */
#include "windowkit/ScreenScaling.h"

#include <QCheckBox>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rounds to the nearest pixel: 259 at 1.28 gives 331.52, which becomes 332.
int Scaled(int length, double factor) {
  return static_cast<int>(std::lround(length * factor));
}

// A maximum of QWIDGETSIZE_MAX means "no maximum" and stays so.
int ScaledLimit(int limit, double factor) {
  // A scaled limit is also capped at QWIDGETSIZE_MAX, so a large finite maximum cannot pass the
  // widget-size ceiling.
  return limit >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX
                                  : std::min(Scaled(limit, factor), QWIDGETSIZE_MAX);
}

QSize ScaledLimits(QSize size, double factor) {
  return {ScaledLimit(size.width(), factor), ScaledLimit(size.height(), factor)};
}

QFont ScaledFont(QFont font, double factor) {
  // Point-sized fonts scale fractionally. Pixel-sized fonts are rounded but kept at one pixel or
  // more, so a tiny size cannot round to zero.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  } else if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Scaled(font.pixelSize(), factor)));
  }
  return font;
}

void ScaleLayout(QLayout* layout, double factor) {
  if (layout == nullptr) return;
  const QMargins m = layout->contentsMargins();
  layout->setContentsMargins(Scaled(m.left(), factor), Scaled(m.top(), factor),
                             Scaled(m.right(), factor), Scaled(m.bottom(), factor));
  // A negative spacing means the layout takes its spacing from the style, so it is left alone.
  if (layout->spacing() >= 0) layout->setSpacing(Scaled(layout->spacing(), factor));
  // Recurses into nested layouts; a widget item yields a null layout, which the check at the top
  // of this function ignores.
  for (int i = 0; i < layout->count(); ++i) ScaleLayout(layout->itemAt(i)->layout(), factor);
}

// What a widget looked like before scaling; read for all widgets first, so that no change made
// to a parent (its font) leaks into what is read from its children.
struct WidgetBefore {
  QWidget* widget;
  QRect geometry;
  QSize minimum;
  QSize maximum;
  // True for the window itself as well, so the window's font is scaled even when it inherits it;
  // its children then follow through inheritance.
  bool ownFont;
  QFont font;
};

}  // namespace

double ScaleFactorForScreenWidth(int screenWidth) {
  return screenWidth > 0 ? static_cast<double>(screenWidth) / kDesignScreenWidth : 1.0;
}

double ScaleFactorForScreen(int screenWidth, double dotsPerInch) {
  constexpr double kDesignDotsPerInch = 96;
  // At 1024 pixels and 120 dpi this gives 1024 x 96 / (120 x 800) = 1.024; at 96 dpi it gives
  // 1.28.
  if (screenWidth <= 0 || dotsPerInch <= 0) return 1.0;
  return screenWidth * kDesignDotsPerInch / (dotsPerInch * kDesignScreenWidth);
}

double PrimaryScreenScaleFactor() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? ScaleFactorForScreenWidth(screen->geometry().width()) : 1.0;
}

void ScaleWidgetTree(QWidget* window, double factor) {
  // A non-positive factor would collapse sizes and a factor of 1 would change nothing, so both
  // return before any widget is touched.
  if (window == nullptr || factor <= 0 || factor == 1.0) return;
  std::vector<WidgetBefore> widgets;
  QList<QWidget*> all = window->findChildren<QWidget*>();
  // The window goes first, since findChildren returns only its descendants.
  all.prepend(window);
  for (QWidget* w : all) {
    // A window it owns (the splash, a dialog) is a window of its own: it scales itself or not.
    if (w->window() != window) continue;
    widgets.push_back({w, w->geometry(), w->minimumSize(), w->maximumSize(),
                       w == window || w->testAttribute(Qt::WA_SetFont), w->font()});
  }
  for (const WidgetBefore& before : widgets) {
    QWidget* w = before.widget;
    // An inherited font is left untouched; it changes through its parent, which keeps it from
    // being scaled twice.
    if (before.ownFont) w->setFont(ScaledFont(before.font, factor));
    // Limits first, opened up, so that the new geometry is never held back by the old ones.
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->setMinimumSize(ScaledLimits(before.minimum, factor));
    w->setMaximumSize(ScaledLimits(before.maximum, factor));
    const QSize size(Scaled(before.geometry.width(), factor),
                     Scaled(before.geometry.height(), factor));
    // The window keeps its position and only takes the new size, because windows centre themselves
    // after scaling.
    if (w == window) {
      w->resize(size);
    } else {
      w->setGeometry(QRect(
          QPoint(Scaled(before.geometry.x(), factor), Scaled(before.geometry.y(), factor)), size));
    }
    // Layout margins and spacings are scaled once per widget that owns a layout.
    ScaleLayout(w->layout(), factor);
  }
}

void ScaleToScreen(QWidget* window) {
  ScaleWidgetTree(window, PrimaryScreenScaleFactor());
}

void GiveControlsTheWindowFont(QWidget* window) {
  if (window == nullptr) return;
  QFont font = window->font();
  // A font counts as set only for the properties set on it: the size at least.
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF());
  else
    font.setPixelSize(font.pixelSize());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Controls in windows the window owns are skipped, as are controls that already have a font of
    // their own.
    if (w->window() == window && !w->testAttribute(Qt::WA_SetFont)) w->setFont(font);
  }
}

void ScaleIndicators(QWidget* window, double factor) {
  if (window == nullptr || factor <= 0 || factor == 1.0) return;
  // The style's metrics are read before the style sheet is set, so they are the unscaled sizes. A
  // 13-pixel indicator at 1.28 becomes 17.
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    if (!check && qobject_cast<QRadioButton*>(button) == nullptr) continue;
    if (button->window() != window) continue;
    const QLatin1String type(check ? "QCheckBox" : "QRadioButton");
    const QStyle* style = button->style();
    const int width = style->pixelMetric(
        check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
    const int height = style->pixelMetric(
        check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight, nullptr, button);
    const int spacing = style->pixelMetric(
        check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr,
        button);
    // This replaces any style sheet set on the button itself.
    button->setStyleSheet(QStringLiteral("%1 { spacing: %2px; } %1::indicator { width: %3px; "
                                         "height: %4px; }")
                              .arg(type)
                              .arg(Scaled(spacing, factor))
                              .arg(Scaled(width, factor))
                              .arg(Scaled(height, factor)));
  }
}

SizeConstraints FullScreenConstraints(QSize screen, QSize designMinimum) {
  const double factor = ScaleFactorForScreenWidth(screen.width());
  // For a 1280 x 720 screen and an 800 x 600 design, the factor 1.6 gives 1280 x 960, and the
  // height is cut to 720.
  const QSize minimum(std::min(Scaled(designMinimum.width(), factor), screen.width()),
                      std::min(Scaled(designMinimum.height(), factor), screen.height()));
  return {minimum, screen};
}

void FitFullScreenConstraints(QWidget* window, QSize designMinimum) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (window == nullptr || screen == nullptr) return;
  const SizeConstraints limits = FullScreenConstraints(screen->geometry().size(), designMinimum);
  // The minimum is cleared first, so an earlier minimum cannot stand against the new maximum while
  // that maximum is applied.
  window->setMinimumSize(0, 0);
  window->setMaximumSize(limits.maximum);
  window->setMinimumSize(limits.minimum);
}
