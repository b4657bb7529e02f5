#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "vehicle/common/ConfigTabs.h"

// The vehicle configuration window's tab strip along the right edge: owner-drawn captions
// "F<n> caption" (the active tab red, the others navy on the tool-tip colour) that name the key
// selecting each tab, the visible tabs sharing the strip's height. A click does not change the
// tab by itself: it asks the window, which may first ask the user.
class ConfigTabBar final : public QWidget {
  Q_OBJECT

 public:
  // The design's horizontal extent of a tab on an 800-pixel-wide screen.
  static constexpr int kDesignTabExtent = 100;

  explicit ConfigTabBar(QWidget* parent = nullptr);

  // Called with the tab the user clicked; the window makes it current or not.
  void SetTabRequest(std::function<void(int)> request) { request_ = std::move(request); }
  // The captions in the current language, in ConfigTab order.
  void SetCaptions(const QStringList& captions);
  // The horizontal extent of the tabs, scaled to the screen.
  void SetTabExtent(int extent);

  int CurrentIndex() const { return current_; }
  // Emits CurrentChanged when the tab changes.
  void SetCurrentIndex(int index);
  bool IsTabVisible(int index) const;
  void SetTabVisible(int index, bool visible);
  const vehicle::TabVisibility& Visibility() const { return visible_; }

  // Where the tab is drawn; empty for a hidden tab. The visible tabs share the strip's height,
  // each (height / visible tabs) - 1 pixels high.
  QRect TabRect(int index) const;
  // The visible tab at `point`, or -1.
  int TabAt(QPoint point) const;
  // Size screen width x 10 / 800 points: the caption font of a screen `screenWidth` wide. Set
  // after the window was scaled, which would scale an earlier font once more.
  static QFont CaptionFont(int screenWidth);
  // What a tab shows; empty for a hidden tab.
  QString DrawnCaption(int index) const;

 signals:
  void CurrentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void(int)> request_;
  QStringList captions_;
  vehicle::TabVisibility visible_{};
  int current_ = 0;
};
