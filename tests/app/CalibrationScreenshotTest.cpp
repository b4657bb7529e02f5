// The calibration window as a user runs it: the tool on Xvfb with ecusim, AUTOTARATURA chosen
// with the keyboard, Enter pressed, the picture taken while the unit calibrates
// (screenshots/calibration-<width>.png, and before Enter calibration-<width>-idle.png) on a small
// and a large screen.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include "support/ToolOnDisplay.h"

namespace {

constexpr int kRunTimeoutMs = 20000;
constexpr int kRetakeAfterMs = 250;
const QColor kCream(0xFF, 0xFB, 0xF0);
const QColor kLime(0x00, 0xFF, 0x00);

// Share of the picture's pixels in `colour`.
double Share(const QImage& shot, const QColor& colour) {
  qint64 count = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) count += QColor(shot.pixel(x, y)) == colour ? 1 : 0;
  return static_cast<double>(count) / (shot.width() * shot.height());
}

TEST(Screenshot, TheCalibrationWindowWhileTheUnitCalibrates) {
  for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
    SCOPED_TRACE(screen.width());
    VirtualDisplay display(screen);
    ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
    ToolOnDisplay tool(display, {"--baud", "115200", "--driver", "idle", "--warm"});
    ASSERT_TRUE(tool.Connected()) << tool.Log().toStdString();
    if (!tool.Xdotool({"mousemove", "1", "1"})) GTEST_SKIP() << "xdotool is missing";
    // To the first caption, three down (AUTOTARATURA), Enter opens the window.
    ASSERT_TRUE(tool.Xdotool({"key", "--delay", "50", "Up", "Up", "Up", "Up", "Up", "Up", "Up",
                              "Up", "Down", "Down", "Down", "Return"}));

    const QString picture =
        QStringLiteral(ECU_BIN_DIR "/screenshots/calibration-%1.png").arg(screen.width());
    QDir().mkpath(QStringLiteral(ECU_BIN_DIR "/screenshots"));
    QImage shot;
    bool pressed = false;
    QElapsedTimer waited;
    waited.start();
    // Open (the page cream, "press Enter" on lime), then running (the lime gone) at a step
    // past the speed check.
    while (waited.elapsed() < kRunTimeoutMs) {
      tool.Wait(kRetakeAfterMs);
      ASSERT_TRUE(tool.Grab(picture));
      shot = QImage(picture);
      if (!pressed && Share(shot, kCream) > 0.3 && Share(shot, kLime) > 0.01) {
        shot.save(QString(picture).replace(QStringLiteral(".png"), QStringLiteral("-idle.png")));
        ASSERT_TRUE(tool.Xdotool({"key", "Return"}));
        pressed = true;
        waited.restart();
      }
      if (pressed && waited.elapsed() > 8000) break;
    }
    ASSERT_TRUE(pressed) << "the window did not open";
    EXPECT_EQ(shot.size(), screen);
    EXPECT_GT(Share(shot, kCream), 0.3) << "the window fills the screen";
    EXPECT_LT(Share(shot, kLime), 0.001) << "running: the Enter prompt is hidden";
  }
}

}  // namespace
