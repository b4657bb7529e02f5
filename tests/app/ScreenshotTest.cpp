// The tool as a user starts it, on a real X server (Xvfb) with ecusim: its main window connected,
// captured as a picture (kept beside the test programs, screenshots/main-connected.png) and
// checked where the picture tells the state: the page colour, the connection panel and where the
// title panel starts.

#include <gtest/gtest.h>

#include <QImage>

#include "support/ToolOnDisplay.h"

namespace {

// The window repaints after the connection: pictures are taken until it shows, for at most this.
constexpr int kRepaintTimeoutMs = 10000;

bool IsYellow(QRgb colour) {
  return qRed(colour) > 200 && qGreen(colour) > 200 && qBlue(colour) < 80;
}

const QColor kPageColour(0xa6, 0xca, 0xf0);  // sky blue
const QPoint kPageSpot(900, 150);
const QPoint kConnectionPanelSpot(150, 760);  // bottom left: yellow only while no unit is connected

// Where the title panel's text ("Config: ...") starts on a 1024-pixel screen: after a connection
// panel of 220 x 1.28 = 281 pixels. Panel widths scaled twice (360 pixels) left this strip empty.
const QRect kTitlePanelStart(285, 745, 60, 22);

bool HasText(const QImage& shot, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb colour = shot.pixel(x, y);
      if (qRed(colour) < 100 && qGreen(colour) < 100 && qBlue(colour) < 100) return true;
    }
  }
  return false;
}

bool ShowsTheConnectedWindow(const QImage& shot) {
  return shot.size() == QSize(1024, 768) && QColor(shot.pixel(kPageSpot)) == kPageColour &&
         !IsYellow(shot.pixel(kConnectionPanelSpot));
}

TEST(Screenshot, TheMainWindowConnectedToEcusim) {
  VirtualDisplay display({1024, 768});
  ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
  ToolOnDisplay tool(display, {"--baud", "115200"});
  ASSERT_TRUE(tool.Connected()) << tool.Log().toStdString();

  const QImage shot(tool.GrabUntil(
      QStringLiteral("main-connected.png"),
      [](const QString& picture) { return ShowsTheConnectedWindow(QImage(picture)); },
      kRepaintTimeoutMs));
  ASSERT_EQ(shot.size(), QSize(1024, 768));
  EXPECT_EQ(QColor(shot.pixel(kPageSpot)), kPageColour) << "the sky-blue page";
  EXPECT_FALSE(IsYellow(shot.pixel(kConnectionPanelSpot))) << "the connection panel";
  EXPECT_TRUE(HasText(shot, kTitlePanelStart))
      << "the title panel right after the connection panel";
}

}  // namespace
