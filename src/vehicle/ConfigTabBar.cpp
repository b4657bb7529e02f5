/*
 * Draws the configuration window's vertical tab strip. The visible tabs split the strip's height;
 * the current tab is painted red and the others navy on the tooltip colour, each with a caption
 * worked out from the tabs' visibility. The bar never switches tabs by itself: a left click on
 * another tab only calls the `request_` callback, the wheel is swallowed and the bar takes no
 * focus, so the window decides every change.
 */
#include "vehicle/ConfigTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "windowkit/ScreenScaling.h"

namespace {

constexpr int kCaptionPointsAtDesignWidth = 10;
const QColor kActiveBackground(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

}  // namespace

ConfigTabBar::ConfigTabBar(QWidget* parent) : QTabBar(parent) {
  setObjectName(QStringLiteral("PageControl"));
  setShape(QTabBar::RoundedEast);
  setExpanding(false);
  setUsesScrollButtons(false);
  setDrawBase(false);
  setFocusPolicy(Qt::NoFocus);  // only the window's keys and clicks change the tab
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
}

QFont ConfigTabBar::CaptionFont(int screenWidth) {
  QFont font;
  font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans")});
  // Scales 10 points by the screen's share of the design width, using integer division, so half
  // the design width gives 5 points; the size is never below 1.
  font.setPointSize(std::max(1, screenWidth * kCaptionPointsAtDesignWidth / kDesignScreenWidth));
  return font;
}

void ConfigTabBar::SetCaptions(const QStringList& captions) {
  captions_ = captions;
  update();
}

void ConfigTabBar::SetTabExtent(int extent) {
  extent_ = extent;
  setFixedWidth(extent);
}

vehicle::TabVisibility ConfigTabBar::Visibility() const {
  vehicle::TabVisibility visible{};
  // Tabs beyond the bar's count or kConfigTabCount stay false in the value-initialised array.
  for (int i = 0; i < vehicle::kConfigTabCount && i < count(); ++i)
    visible[static_cast<std::size_t>(i)] = isTabVisible(i);
  return visible;
}

QString ConfigTabBar::DrawnCaption(int index) const {
  if (index < 0 || index >= vehicle::kConfigTabCount) return {};
  // An index outside the tab range, a caption list that is too short or a TabCaption without a
  // value all draw an empty caption.
  return vehicle::TabCaption(Visibility(), static_cast<vehicle::ConfigTab>(index),
                             captions_.value(index))
      .value_or(QString());
}

// The visible tabs share the strip's height, one pixel apart.
QSize ConfigTabBar::tabSizeHint(int) const {
  int visible = 0;
  for (int i = 0; i < count(); ++i) visible += isTabVisible(i) ? 1 : 0;
  // Example: a 400-pixel strip with 8 visible tabs gives 400/8 - 1 = 49 pixels each; with no
  // visible tab the divisor is 1.
  return {extent_, std::max(1, height() / std::max(1, visible) - 1)};
}

void ConfigTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) continue;
    const QRect rect = tabRect(i);
    const bool active = i == currentIndex();
    painter.fillRect(rect, active ? kActiveBackground : palette().color(QPalette::ToolTipBase));
    painter.setPen(active ? palette().color(QPalette::ButtonText) : kNavy);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, DrawnCaption(i));
  }
}

void ConfigTabBar::mousePressEvent(QMouseEvent* event) {
  const int index = tabAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex() && request_)
    request_(index);
  // Every press is accepted, so QTabBar never changes the current tab on its own.
  event->accept();
}

void ConfigTabBar::wheelEvent(QWheelEvent* event) {
  event->accept();  // the wheel does not leave a tab without the window's question
}
