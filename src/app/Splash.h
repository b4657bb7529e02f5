#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// The picture shown while the main window starts: no frame, above other windows, as large as
// its picture, centred, and never scaled.
class TFormSplash final : public QWidget {
  Q_OBJECT

 public:
  // Size of the window when it has no picture.
  static constexpr QSize kDesignSize{350, 250};

  explicit TFormSplash(const QPixmap& picture, QWidget* owner = nullptr);

  QLabel* SplashImage;
};
