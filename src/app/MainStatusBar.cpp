/*
 * Builds the status bar from four StatusPanel widgets, one for each Panel value, each painting its
 * own text on an optional fill. The constructor sizes the panels from kPanels. Fixed widths are
 * scaled by `scale`, and the width-0 Title panel stretches over the room left. The setters store
 * their value and call update(), so a panel repaints on its next paint event. The bar starts in
 * the yellow not-connected state.
 */
#include "app/MainStatusBar.h"

#include <QPainter>
#include <QWidget>

// One panel: its text drawn a few pixels from the left, vertically centred, on an optional fill.
class StatusPanel final : public QWidget {
 public:
  StatusPanel(int textIndent, QWidget* parent) : QWidget(parent), indent_(textIndent) {}

  void SetText(const QString& text) {
    text_ = text;
    update();
  }
  const QString& Text() const { return text_; }
  void SetFill(const QColor& fill) {
    fill_ = fill;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (fill_.isValid()) painter.fillRect(rect(), fill_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(indent_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
  }
  // The height is the font's line height plus 4 pixels.
  QSize sizeHint() const override { return {width(), fontMetrics().height() + 4}; }

 private:
  int indent_;
  QString text_;
  QColor fill_;
};

namespace {

struct PanelDesign {
  int width;   // design width on an 800-pixel screen; 0: takes the room left
  int indent;  // where the text starts
};
// The rows must follow the Panel order. Example: with a scale of 1.28, the Connection panel is 220
// × 1.28 = 281.6, truncated to 281 pixels.
constexpr PanelDesign kPanels[MainStatusBar::kPanelCount] = {{220, 1}, {0, 2}, {210, 2}, {50, 2}};

}  // namespace

MainStatusBar::MainStatusBar(double scale, QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBarMain"));
  setSizeGripEnabled(false);
  for (int i = 0; i < kPanelCount; ++i) {
    auto* panel = new StatusPanel(kPanels[i].indent, this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i));
    if (kPanels[i].width > 0) panel->setFixedWidth(static_cast<int>(kPanels[i].width * scale));
    addPermanentWidget(panel, kPanels[i].width > 0 ? 0 : 1);
    panels_[static_cast<std::size_t>(i)] = panel;
  }
  SetConnected(false);
}

void MainStatusBar::SetPanelText(Panel panel, const QString& text) {
  panels_[panel]->SetText(text);
}

QString MainStatusBar::PanelText(Panel panel) const {
  return panels_[panel]->Text();
}

int MainStatusBar::PanelWidth(Panel panel) const {
  return panels_[panel]->width();
}

void MainStatusBar::SetConnected(bool connected) {
  connected_ = connected;
  // An invalid QColor means no fill, because paintEvent fills only when the colour is valid.
  panels_[Connection]->SetFill(connected ? QColor() : QColor(Qt::yellow));
}
