#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <utility>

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

// The main window's style sheet keeps a window's font from reaching the controls inside it: handed
// to them explicitly, it grows with the window as theirs.
TEST(ScreenScaling, ControlsGivenTheWindowFontGrowWithItUnderAStyleSheet) {
  QWidget main;
  main.setStyleSheet(QStringLiteral("QMainWindow { background-color: #a6caf0; }"));
  QWidget window(&main, Qt::Dialog);
  auto* text = new QLabel(QStringLiteral("Messaggio"), &window);
  auto* own = new QLabel(QStringLiteral("own"), &window);
  QFont ownFont = own->font();
  ownFont.setPixelSize(10);
  own->setFont(ownFont);
  window.resize(300, 200);
  const int before = QFontInfo(text->font()).pixelSize();
  GiveControlsTheWindowFont(&window);
  ScaleWidgetTree(&window, 1.6);
  EXPECT_EQ(QFontInfo(text->font()).pixelSize(), QFontInfo(window.font()).pixelSize());
  EXPECT_GE(QFontInfo(text->font()).pixelSize(), before * 3 / 2);
  EXPECT_EQ(own->font().pixelSize(), 16) << "a font of its own is kept and scaled once";
}

// Check-box and radio-button indicators grow with the window; a window of its own is left alone.
TEST(ScreenScaling, IndicatorsGrowByTheFactor) {
  QWidget window;
  auto* check = new QCheckBox(QStringLiteral("check"), &window);
  auto* radio = new QRadioButton(QStringLiteral("radio"), &window);
  QWidget owned(&window, Qt::Dialog);
  auto* elsewhere = new QCheckBox(QStringLiteral("elsewhere"), &owned);
  const auto indicator = [](QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool isCheck = qobject_cast<QCheckBox*>(button) != nullptr;
    return button->style()
        ->subElementRect(isCheck ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                         &option, button)
        .size();
  };
  const QSize checkBefore = indicator(check);
  const QSize radioBefore = indicator(radio);
  ScaleIndicators(&window, 1.0);
  EXPECT_EQ(indicator(check), checkBefore);
  ScaleIndicators(&window, 1.6);
  for (const auto& [button, before] :
       {std::pair<QAbstractButton*, QSize>{check, checkBefore}, {radio, radioBefore}}) {
    EXPECT_GE(indicator(button).width(), before.width() * 3 / 2) << button->text().toStdString();
    EXPECT_GE(indicator(button).height(), before.height() * 3 / 2) << button->text().toStdString();
  }
  EXPECT_EQ(indicator(elsewhere), checkBefore);
}

}  // namespace
