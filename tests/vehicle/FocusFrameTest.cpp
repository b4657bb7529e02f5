// The focused entry control stands out: a dark frame all round it that a technician walking the
// fields by keyboard cannot miss, wider with a larger font, and the yellow of a list changed
// only with the ignition off still inside it.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"

namespace {

bool IsDark(QRgb colour) {
  return qGray(colour) < 60;
}

// The style shades a list's face a little: yellow is near enough.
bool IsYellow(QRgb colour) {
  return qRed(colour) > 230 && qGreen(colour) > 230 && qBlue(colour) < 140;
}

// Whether every pixel of the band `width` pixels wide along the picture's edges is dark.
bool DarkBandAllRound(const QImage& picture, int width) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool inBand =
          x < width || y < width || x >= picture.width() - width || y >= picture.height() - width;
      if (inBand && !IsDark(picture.pixel(x, y))) return false;
    }
  }
  return true;
}

QImage Picture(QWidget& control) {
  return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(FocusFrame, TheFocusedControlHasADarkFrameAllRoundThatGrowsWithItsFont) {
  const struct {
    const char* what;
    std::function<QWidget*(QWidget*)> make;
    int fontPixels;
    int frame;  // pixels of dark band expected all round while focused
    bool yellow;
  } cases[] = {
      {"number field",
       [](QWidget* parent) {
         return vehicle::NewEdit(parent, "edit", {0, 10, 1});
       },
       13, 2, false},
      {"number field, larger type (the window on a wider screen)",
       [](QWidget* parent) {
         return vehicle::NewEdit(parent, "edit", {0, 10, 1});
       },
       21, 3, false},
      {"list", [](QWidget* parent) { return vehicle::NewList(parent, "list", false); }, 13, 2,
       false},
      {"list changed only with the ignition off",
       [](QWidget* parent) { return vehicle::NewList(parent, "list", true); }, 13, 2, true},
  };
  for (const auto& c : cases) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* control = c.make(&window);
    QFont font = control->font();
    font.setPixelSize(c.fontPixels);
    control->setFont(font);
    control->setFixedSize(160, 2 * c.fontPixels);
    auto* other = new TNumericEdit(&window);
    layout->addWidget(control);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.what;

    other->setFocus();
    ASSERT_FALSE(control->hasFocus()) << c.what;
    const QImage unfocused = Picture(*control);
    control->setFocus();
    ASSERT_TRUE(control->hasFocus()) << c.what;
    const QImage focused = Picture(*control);

    EXPECT_TRUE(DarkBandAllRound(focused, c.frame)) << c.what;
    EXPECT_FALSE(DarkBandAllRound(unfocused, 1)) << c.what << ": no frame without the focus";
    // Inside the frame, away from the text and the arrow, the control keeps its own colour.
    const QPoint inside(control->width() / 2, c.frame + 2);
    EXPECT_EQ(focused.pixel(inside), unfocused.pixel(inside)) << c.what;
    if (c.yellow) {
      EXPECT_TRUE(IsYellow(focused.pixel(inside))) << c.what;
    }
  }
}

}  // namespace
