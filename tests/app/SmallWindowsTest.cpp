/*
 * Checks the small windows of the application without a message loop. The about-version text is
 * tested as a pure function. The about box is checked for its labels, picture and OK button, and
 * the splash for its size and window flags. Clicking OK must hide the box and leave it accepted.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "Version.h"
#include "app/About.h"
#include "app/AboutVersion.h"
#include "app/Splash.h"

namespace {

// The text is the word, a blank, at most the first 20 characters of the file version, and a
// closing blank. An empty version reads "not available". "12345678901234567890-beta" loses
// "-beta", its characters 21 to 25.
TEST(AboutVersion, WordVersionCutToTwentyAndAClosingBlank) {
  const struct {
    QString fileVersion;
    QString shown;
  } cases[] = {
      {QStringLiteral("1.2.3.4"), QStringLiteral("Versione 1.2.3.4 ")},
      {QString(), QStringLiteral("Versione not available ")},
      {QStringLiteral("12345678901234567890-beta"),
       QStringLiteral("Versione 12345678901234567890 ")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AboutVersionText(QStringLiteral("Versione"), c.fileVersion), c.shown);
  }
}

TEST(AboutBox, ShowsNamePictureAndTheProgramVersion) {
  QPixmap picture(160, 120);
  picture.fill(Qt::blue);
  TAboutBox box(QStringLiteral("Gas Tool"), picture, QStringLiteral("Version"));

  EXPECT_EQ(box.windowTitle(), QStringLiteral("Gas Tool"));
  EXPECT_EQ(box.ProductName->text(), QStringLiteral("Gas Tool"));
  EXPECT_TRUE(box.ProductName->font().bold());
  // Built the same way as AboutVersionText, so the label follows the real program version rather
  // than a fixed string.
  EXPECT_EQ(box.Version->text(),
            QStringLiteral("Version ") + QString::fromUtf8(kFileVersion).left(20) + ' ');
  EXPECT_EQ(box.AboutImage->pixmap().size(), QSize(160, 120));
  EXPECT_EQ(box.OKButton->text(), QStringLiteral("&OK"));
  EXPECT_TRUE(box.OKButton->isDefault());

  box.show();
  // The click runs the default-button path, so the dialog closes with Accepted and is no longer
  // visible.
  box.OKButton->click();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(FormSplash, IsSizedToItsPictureFramelessAndOnTop) {
  QPixmap picture(200, 120);
  picture.fill(Qt::red);
  TFormSplash splash(picture);
  EXPECT_EQ(splash.size(), QSize(200, 120));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // A null pixmap has no size to copy, so the splash keeps its designed size.
  TFormSplash withoutPicture{QPixmap()};
  EXPECT_EQ(withoutPicture.size(), TFormSplash::kDesignSize);
}

}  // namespace
