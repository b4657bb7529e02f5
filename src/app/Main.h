#pragma once

#include <QMainWindow>

// The main window. For now a plain full-screen window captioned with the application name; the
// label menu, menus and status bar hang off it.
class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{808, 580};  // on an 800-pixel-wide screen

  explicit TFormMain(const QString& appName, QWidget* parent = nullptr);

  // Brings the window to the front on request of a second copy of the program.
  void BringToFront();
};
