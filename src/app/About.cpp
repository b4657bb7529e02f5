/*
 * Builds the about box as one column: the picture, the bold product name, the version line and a
 * centred OK button that accepts the dialog. The box is then placed at a fixed design size.
 */
#include "app/About.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/AboutVersion.h"
#include "windowkit/CommandButton.h"
#include "windowkit/WindowPlacement.h"

namespace {
constexpr QSize kDesignSize(313, 229);
}

TAboutBox::TAboutBox(const QString& productName, const QPixmap& picture, const QString& versionWord,
                     QWidget* owner)
    : QDialog(owner),
      AboutImage(new QLabel(this)),
      ProductName(new QLabel(productName, this)),
      Version(new QLabel(AboutVersionText(versionWord, ProgramFileVersion()), this)),
      OKButton(new CommandButton(QStringLiteral("&OK"), this)) {
  // Every widget gets a fixed object name so it can be looked up by name.
  setObjectName(QStringLiteral("AboutBox"));
  AboutImage->setObjectName(QStringLiteral("AboutImage"));
  ProductName->setObjectName(QStringLiteral("ProductName"));
  Version->setObjectName(QStringLiteral("Version"));
  OKButton->setObjectName(QStringLiteral("OKButton"));
  setWindowTitle(productName);

  AboutImage->setAlignment(Qt::AlignCenter);
  AboutImage->setPixmap(picture);
  QFont bold = ProductName->font();
  bold.setBold(true);
  ProductName->setFont(bold);
  ProductName->setAlignment(Qt::AlignCenter);
  Version->setAlignment(Qt::AlignCenter);
  // Enter presses the one button; Escape closes the box as well.
  OKButton->setDefault(true);
  // Accepting closes the box with a positive result; there is no other button.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  // Stretch factor 1 gives the picture all the height left over by the text lines and the button.
  layout->addWidget(AboutImage, 1);
  layout->addWidget(ProductName);
  layout->addWidget(Version);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);

  PlaceCentred(this, kDesignSize);
}
