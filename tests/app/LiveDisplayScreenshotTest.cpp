// The working windows as a user opens them: the tool on Xvfb with ecusim, a caption of the label
// menu chosen with the keyboard, the picture kept under screenshots/ and checked for colours where
// they stand on a 1024 x 768 screen: the live display (VISUALIZZA) and the vehicle set-up
// (CONFIGURA VETTURA); and the menu bar driven by its Alt letters.

#include <gtest/gtest.h>

#include <QImage>

#include "support/ToolOnDisplay.h"

namespace {

constexpr int kOpenTimeoutMs = 15000;
constexpr int kEngineReadMs = 1500;
constexpr int kConfigCaption = 0;
constexpr int kLiveCaption = 1;

const QColor kDialFace(0xE0, 0xE0, 0xE0);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);

// Places on a 1024 x 768 screen (the design scaled by 1.28).
const QPoint kDialCorner(320, 440);    // inside the dial, away from needle and scale
const QPoint kHub(511, 265);           // the needle's hub, the dial's centre
const QPoint kReducerColumn(74, 570);  // near the bottom of the columns: 20 degrees reach it
const QPoint kGasColumn(189, 570);
const QPoint kColumnTop(74, 200);  // above 20 degrees: the empty column
const QPoint kGasLamp(409, 553);
const QPoint kPetrolLamp(614, 553);
const QPoint kBarSpot(485, 43);     // the set-up's live bar, right of the speed reading
const QPoint kFirstTab(1014, 150);  // the set-up's first tab at the right edge
// Below the first of eight tabs; inside it when only the design's five share the strip.
const QPoint kSecondTab(1014, 230);
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

QColor At(const QImage& shot, QPoint spot) {
  return QColor(shot.pixel(spot));
}

// The tool on the display, connected to an idling virtual engine.
class WindowScreenshot : public ::testing::Test {
 protected:
  // Runs the label menu's caption at `position`; skips the test without xdotool.
  void Open(int position) {
    ASSERT_FALSE(display_.Display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(tool_.Connected()) << tool_.Log().toStdString();
    if (!tool_.ChooseCaption(position)) GTEST_SKIP() << "xdotool is missing";
  }

  VirtualDisplay display_{{1024, 768}};
  ToolOnDisplay tool_{display_, {"--baud", "115200", "--driver", "idle"}};
};

TEST_F(WindowScreenshot, TheLiveDisplayConnectedToEcusim) {
  Open(kLiveCaption);
  if (HasFatalFailure() || IsSkipped()) return;
  // Open, and the engine read: the columns have risen from the bottom.
  const QImage shot(tool_.GrabUntil(
      QStringLiteral("live-display.png"),
      [](const QString& picture) {
        const QImage s(picture);
        return !s.isNull() && At(s, kDialCorner) == kDialFace && At(s, kReducerColumn) == kRed;
      },
      kOpenTimeoutMs));
  ASSERT_EQ(shot.size(), QSize(1024, 768));

  EXPECT_EQ(At(shot, kDialCorner), kDialFace) << "the dial";
  EXPECT_EQ(At(shot, kHub), kNavy) << "the needle's hub";
  EXPECT_EQ(At(shot, kReducerColumn), kRed) << "the reducer temperature column";
  EXPECT_EQ(At(shot, kGasColumn), kBlue) << "the gas temperature column";
  EXPECT_EQ(At(shot, kColumnTop), QColor(Qt::white)) << "the columns end at the temperature";
  const bool onGas = At(shot, kGasLamp) == kYellow && At(shot, kPetrolLamp) == kDialFace;
  const bool onPetrol = At(shot, kGasLamp) == kDialFace && At(shot, kPetrolLamp) == kRed;
  EXPECT_TRUE(onGas || onPetrol) << "one fuel lamp lit: gas "
                                 << At(shot, kGasLamp).name().toStdString() << ", petrol "
                                 << At(shot, kPetrolLamp).name().toStdString();
}

TEST_F(WindowScreenshot, TheVehicleSetUpConnectedToEcusim) {
  Open(kConfigCaption);
  if (HasFatalFailure() || IsSkipped()) return;
  const auto open = [](const QString& picture) {
    const QImage s(picture);
    return !s.isNull() && At(s, kFirstTab) == kRed;
  };
  tool_.GrabUntil(QStringLiteral("config-window.png"), open, kOpenTimeoutMs);
  tool_.Wait(kEngineReadMs);  // a few ticks of the live bar, for the picture kept
  const QImage shot(tool_.GrabUntil(QStringLiteral("config-window.png"), open, kOpenTimeoutMs));
  ASSERT_EQ(shot.size(), QSize(1024, 768));
  EXPECT_EQ(At(shot, kFirstTab), kRed) << "the first tab, active";
  EXPECT_NE(At(shot, kSecondTab), kRed) << "all eight tabs share the strip once shown";
  EXPECT_EQ(At(shot, kBarSpot), kSkyBlue) << "the live bar";
}

// Alt+F opens the File menu and Esc closes it: the arrow keys then belong to the label menu
// again, not to the bar, where Up would open File at its last item, Exit.
TEST_F(WindowScreenshot, EscClosingAMenuGivesTheArrowKeysBackToTheLabelMenu) {
  ASSERT_FALSE(display_.Display().isEmpty()) << "Xvfb did not start";
  ASSERT_TRUE(tool_.Connected()) << tool_.Log().toStdString();
  // The bar's Alt letters need the window active, which no window manager does here.
  if (!tool_.Xdotool({"search", "--name", "Gas ECU Service", "windowfocus", "--sync", "key",
                      "--delay", "150", "alt+f"}))
    GTEST_SKIP() << "xdotool is missing";
  const QPoint insideTheFileMenu(180, 60);
  const auto menuShown = [&](const QString& picture) {
    const QImage s(picture);
    return !s.isNull() && At(s, insideTheFileMenu) != kSkyBlue;
  };
  ASSERT_TRUE(menuShown(tool_.GrabUntil(QStringLiteral("file-menu.png"), menuShown, 5000)));
  ASSERT_TRUE(tool_.Xdotool({"key", "--delay", "150", "Escape", "Up", "Up"}));
  tool_.Wait(500);
  const QString after = QStringLiteral("file-menu-after-escape.png");
  const QImage shot(tool_.GrabUntil(
      after, [](const QString&) { return true; }, 5000));
  EXPECT_EQ(At(shot, insideTheFileMenu), kSkyBlue) << "no menu open again";
}

}  // namespace
