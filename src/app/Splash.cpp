/*
 * Builds the splash window: a label showing the picture fills it without margins, the window is
 * fixed to one size and then centred.
 */
#include "app/Splash.h"

#include <QBoxLayout>
#include <QLabel>

#include "windowkit/WindowCentring.h"

TFormSplash::TFormSplash(const QPixmap& picture, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      SplashImage(new QLabel(this)) {
  setObjectName(QStringLiteral("FormSplash"));
  SplashImage->setObjectName(QStringLiteral("SplashImage"));
  SplashImage->setAlignment(Qt::AlignCenter);
  SplashImage->setPixmap(picture);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SplashImage);

  // The device-independent size keeps a high-density picture from enlarging the window; a null
  // picture falls back to kDesignSize.
  setFixedSize(picture.isNull() ? kDesignSize : picture.deviceIndependentSize().toSize());
  CentreOnScreen(this);
}
