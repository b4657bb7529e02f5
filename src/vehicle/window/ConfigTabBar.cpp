/*
 * Keeps the strip's captions, per-tab visibility and current index, and derives each tab's
 * rectangle, the hit test and the painted captions from them on every call. A click only calls the
 * request callback. SetCurrentIndex alone changes the current tab and emits CurrentChanged, so
 * hiding a tab re-spreads the rest at the next paint.
 */
#include "vehicle/window/ConfigTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "windowkit/ScreenScaling.h"

namespace {

constexpr int kCaptionPointsAtDesignWidth = 10;
const QColor kActiveBackground(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

// Out-of-range indices are ignored by the setters and read as hidden.
bool ValidTab(int index) {
  return index >= 0 && index < vehicle::kConfigTabCount;
}

}  // namespace

ConfigTabBar::ConfigTabBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PageControl"));
  // Every tab starts visible.
  visible_.fill(true);
  setFocusPolicy(Qt::NoFocus);  // only the window's keys and clicks change the tab
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  setFixedWidth(kDesignTabExtent);
}

QFont ConfigTabBar::CaptionFont(int screenWidth) {
  QFont font;
  font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans")});
  // At 1024 pixels wide the integer result is 10240 / 800 = 12 points; screens under 80 pixels
  // would give 0, which the max raises to 1.
  font.setPointSize(std::max(1, screenWidth * kCaptionPointsAtDesignWidth / kDesignScreenWidth));
  return font;
}

void ConfigTabBar::SetCaptions(const QStringList& captions) {
  captions_ = captions;
  update();
}

void ConfigTabBar::SetTabExtent(int extent) {
  setFixedWidth(extent);
}

void ConfigTabBar::SetCurrentIndex(int index) {
  // Selecting the current tab again emits nothing.
  if (!ValidTab(index) || index == current_) return;
  current_ = index;
  update();
  emit CurrentChanged(index);
}

bool ConfigTabBar::IsTabVisible(int index) const {
  return ValidTab(index) && visible_[static_cast<std::size_t>(index)];
}

void ConfigTabBar::SetTabVisible(int index, bool visible) {
  if (!ValidTab(index)) return;
  visible_[static_cast<std::size_t>(index)] = visible;
  update();
}

QRect ConfigTabBar::TabRect(int index) const {
  // Because the requested tab itself is visible, the count below is at least 1, and the division
  // never sees zero.
  if (!IsTabVisible(index)) return {};
  int position = 0;
  int count = 0;
  for (int i = 0; i < vehicle::kConfigTabCount; ++i) {
    if (!IsTabVisible(i)) continue;
    if (i < index) ++position;
    ++count;
  }
  // At 600 pixels high with 6 visible tabs, each is 99 high at y 0, 100, 200 and so on, with a
  // one-pixel gap between them.
  const int extent = height() / count - 1;
  return {0, position * (extent + 1), width(), extent};
}

int ConfigTabBar::TabAt(QPoint point) const {
  for (int i = 0; i < vehicle::kConfigTabCount; ++i) {
    // Hidden tabs have an empty rectangle, which contains no point, and the gaps between tabs give
    // -1.
    if (TabRect(i).contains(point)) return i;
  }
  return -1;
}

QString ConfigTabBar::DrawnCaption(int index) const {
  if (!ValidTab(index)) return {};
  // A missing caption at this index yields an empty string, and TabCaption gives nothing for a
  // hidden tab.
  return vehicle::TabCaption(visible_, static_cast<vehicle::ConfigTab>(index),
                             captions_.value(index))
      .value_or(QString());
}

void ConfigTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  for (int i = 0; i < vehicle::kConfigTabCount; ++i) {
    const QRect rect = TabRect(i);
    if (rect.isEmpty()) continue;
    const bool active = i == current_;
    // The active tab is filled red and the others in the tool-tip colour, with the text in the
    // button-text colour or navy.
    painter.fillRect(rect, active ? kActiveBackground : palette().color(QPalette::ToolTipBase));
    painter.setPen(active ? palette().color(QPalette::ButtonText) : kNavy);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, DrawnCaption(i));
  }
}

void ConfigTabBar::mousePressEvent(QMouseEvent* event) {
  const int index = TabAt(event->position().toPoint());
  // A click on the current tab, with another button, or with no request set does nothing, but is
  // still accepted.
  if (event->button() == Qt::LeftButton && index >= 0 && index != current_ && request_)
    request_(index);
  event->accept();
}
