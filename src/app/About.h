#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;

// The about box: the application's picture, name and version. Shown modally, then deleted.
class TAboutBox final : public QDialog {
  Q_OBJECT

 public:
  // `productName` is the caption and the product name (the main window's caption);
  // `versionWord` is text 48 ("Versione") in the current language.
  TAboutBox(const QString& productName, const QPixmap& picture, const QString& versionWord,
            QWidget* owner = nullptr);

  QLabel* AboutImage;
  QLabel* ProductName;
  QLabel* Version;
  QPushButton* OKButton;
};
