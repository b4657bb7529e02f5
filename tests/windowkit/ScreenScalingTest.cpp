#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "windowkit/ScreenScaling.h"

namespace {

TEST(ScreenScaling, FactorIsScreenWidthOverTheDesignWidth) {
  const struct {
    int width;
    double factor;
  } cases[] = {{1024, 1.28}, {800, 1.0}, {640, 0.8}, {1920, 2.4}, {0, 1.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ScaleFactorForScreenWidth(c.width), c.factor) << c.width;
}

TEST(ScreenScaling, DialogFactorFollowsWidthAndResolution) {
  const struct {
    int width;
    double dpi;
    double factor;
  } cases[] = {{800, 96, 1.0},   {1024, 96, 1.28}, {800, 120, 0.8},
               {1600, 120, 1.6}, {0, 96, 1.0},     {1024, 0, 1.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ScaleFactorForScreen(c.width, c.dpi), c.factor) << c.width << " " << c.dpi;
}

// A 300 x 200 window with a fixed-size child at (10, 20) with its own pixel font, a grandchild
// that sets only bold, a label inheriting the window's 10-point font, and a laid-out panel.
struct SmallWindow {
  QWidget window;
  QWidget* fixed = new QWidget(&window);
  QLabel* bold = new QLabel(fixed);
  QLabel* inheriting = new QLabel(&window);
  QWidget* panel = new QWidget(&window);
  QHBoxLayout* layout = new QHBoxLayout(panel);

  SmallWindow() {
    window.resize(300, 200);
    QFont font = window.font();
    font.setPointSizeF(10);
    window.setFont(font);
    fixed->setGeometry(10, 20, 100, 50);
    fixed->setFixedSize(100, 50);
    QFont pixels = fixed->font();
    pixels.setPixelSize(10);
    fixed->setFont(pixels);
    QFont boldOnly;
    boldOnly.setBold(true);
    bold->setFont(boldOnly);
    inheriting->setMinimumSize(30, 10);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
  }
};

TEST(ScreenScaling, ScalesSizesPositionsLimitsAndEachFontOnceAt1024) {
  SmallWindow w;
  ScaleWidgetTree(&w.window, ScaleFactorForScreenWidth(1024));

  EXPECT_EQ(w.window.size(), QSize(384, 256));
  EXPECT_EQ(w.fixed->geometry(), QRect(13, 26, 128, 64));
  EXPECT_EQ(w.fixed->minimumSize(), QSize(128, 64));
  EXPECT_EQ(w.fixed->maximumSize(), QSize(128, 64));
  EXPECT_EQ(w.inheriting->minimumSize(), QSize(38, 13));
  EXPECT_EQ(w.inheriting->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  EXPECT_DOUBLE_EQ(w.window.font().pointSizeF(), 12.8);
  EXPECT_DOUBLE_EQ(w.inheriting->font().pointSizeF(), 12.8);  // inherited, not scaled twice
  EXPECT_EQ(w.fixed->font().pixelSize(), 13);
  EXPECT_EQ(w.bold->font().pixelSize(), 13);
  EXPECT_TRUE(w.bold->font().bold());

  EXPECT_EQ(w.layout->contentsMargins(), QMargins(13, 13, 13, 13));
  EXPECT_EQ(w.layout->spacing(), 6);
}

TEST(ScreenScaling, FactorOneLeavesTheWindowAsDesigned) {
  SmallWindow w;
  ScaleWidgetTree(&w.window, 1.0);
  EXPECT_EQ(w.window.size(), QSize(300, 200));
  EXPECT_EQ(w.fixed->geometry(), QRect(10, 20, 100, 50));
  EXPECT_DOUBLE_EQ(w.window.font().pointSizeF(), 10);
  EXPECT_EQ(w.fixed->font().pixelSize(), 10);
}

// The main window owns the splash, a window of its own that is never scaled: scaling the main
// window used to grow the splash and move it off the centre of the screen.
TEST(ScreenScaling, AWindowOwnedByTheScaledOneKeepsItsOwnSizeAndPlace) {
  SmallWindow w;
  QWidget owned(&w.window, Qt::SplashScreen);
  auto* picture = new QLabel(&owned);
  owned.setGeometry(40, 30, 350, 250);
  picture->setGeometry(0, 0, 350, 250);
  ScaleWidgetTree(&w.window, 1.28);
  EXPECT_EQ(w.window.size(), QSize(384, 256));
  EXPECT_EQ(owned.geometry(), QRect(40, 30, 350, 250));
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 350, 250));
}

TEST(ScreenScaling, FullScreenConstraintsFitTheScreen) {
  const struct {
    QSize screen;
    QSize designMinimum;
    QSize minimum;
  } cases[] = {
      {{1024, 768}, {640, 480}, {819, 614}},
      {{800, 600}, {640, 480}, {640, 480}},
      // A wide screen: 600 x 1.6 = 960 would be taller than the screen.
      {{1280, 720}, {800, 600}, {1280, 720}},
  };
  for (const auto& c : cases) {
    const SizeConstraints limits = FullScreenConstraints(c.screen, c.designMinimum);
    EXPECT_EQ(limits.minimum, c.minimum) << c.screen.width();
    EXPECT_EQ(limits.maximum, c.screen) << c.screen.width();
  }
}

}  // namespace
