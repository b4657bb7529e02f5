// The live display as a user opens it: the tool on Xvfb with ecusim, the VISUALIZZA caption
// chosen with the keyboard, the picture kept as screenshots/live-display.png and checked for the
// gauges' colours where they stand on a 1024 x 768 screen.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include "support/ToolOnDisplay.h"

namespace {

constexpr int kOpenTimeoutMs = 15000;
constexpr int kRetakeAfterMs = 200;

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

QColor At(const QImage& shot, QPoint spot) {
  return QColor(shot.pixel(spot));
}

TEST(Screenshot, TheLiveDisplayConnectedToEcusim) {
  VirtualDisplay display({1024, 768});
  ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
  ToolOnDisplay tool(display, {"--baud", "115200", "--driver", "idle"});
  ASSERT_TRUE(tool.Connected()) << tool.Log().toStdString();
  // The pointer off the captions, to the first caption, one down (VISUALIZZA), Enter.
  if (!tool.Xdotool({"mousemove", "1", "1"})) GTEST_SKIP() << "xdotool is missing";
  ASSERT_TRUE(tool.Xdotool(
      {"key", "--delay", "50", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Down", "Return"}));

  const QString picture = QStringLiteral(ECU_BIN_DIR "/screenshots/live-display.png");
  QDir().mkpath(QStringLiteral(ECU_BIN_DIR "/screenshots"));
  QImage shot;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    ASSERT_TRUE(tool.Grab(picture));
    shot = QImage(picture);
    ASSERT_EQ(shot.size(), QSize(1024, 768));
    // Open, and the engine read: the columns have risen from the bottom.
    if ((At(shot, kDialCorner) == kDialFace && At(shot, kReducerColumn) == kRed) ||
        waited.elapsed() > kOpenTimeoutMs)
      break;
    tool.Wait(kRetakeAfterMs);
  }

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

}  // namespace
