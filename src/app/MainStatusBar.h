#pragma once

#include <QStatusBar>
#include <QString>
#include <array>

class StatusPanel;

// The main window's status bar: connection state, configuration title, firmware version, fuel.
// The first two panels are drawn by the bar itself: the connection panel turns yellow while no
// control unit is connected.
class MainStatusBar final : public QStatusBar {
  Q_OBJECT

 public:
  enum Panel { Connection = 0, Title = 1, Firmware = 2, Fuel = 3 };
  static constexpr int kPanelCount = 4;

  // `scale` multiplies the design widths of the fixed panels (screen width / 800).
  explicit MainStatusBar(double scale, QWidget* parent = nullptr);

  void SetPanelText(Panel panel, const QString& text);
  QString PanelText(Panel panel) const;
  int PanelWidth(Panel panel) const;
  // Not connected: the connection panel is filled yellow.
  void SetConnected(bool connected);
  bool Connected() const { return connected_; }

 private:
  std::array<StatusPanel*, kPanelCount> panels_{};
  bool connected_ = false;
};
