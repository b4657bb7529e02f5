// The tool as a user starts it, on a real X server (Xvfb) with ecusim: its main window connected,
// captured as a picture (kept beside the test programs, screenshots/main-connected.png) and
// checked where the picture tells the state: the page colour, the connection panel and where the
// title panel starts.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>

#include "support/EcusimProcess.h"
#include "support/InstallFolder.h"
#include "support/VirtualDisplay.h"

namespace {

constexpr int kStartTimeoutMs = 60000;
// The window repaints after the connection: pictures are taken until it shows, for at most this.
constexpr int kRepaintTimeoutMs = 10000;
constexpr int kRetakeAfterMs = 100;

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

// Saves what the display shows as `picture` and reads it back; a null image when the grab failed.
QImage TakePicture(const QProcessEnvironment& environment, const QString& picture) {
  QProcess grab;
  grab.setProcessEnvironment(environment);
  grab.start(QStringLiteral(ECU_BIN_DIR "/ecu-grab-screen"), {picture});
  if (!grab.waitForFinished(20000) || grab.exitCode() != 0) {
    ADD_FAILURE() << "ecu-grab-screen: " << grab.readAllStandardError().toStdString();
    return {};
  }
  return QImage(picture);
}

TEST(Screenshot, TheMainWindowConnectedToEcusim) {
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
  InstallFolder folder;
  ASSERT_TRUE(folder.Ok());
  InstallSettings(folder.Path());
  ASSERT_TRUE(folder.UseCommunicationLibrary());
  EcusimProcess server({"--baud", "115200"});
  ASSERT_FALSE(server.Device().isEmpty());

  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display.Display());
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("ECU_LINK_DEVICE", server.Device());
  environment.insert("QT_LOGGING_RULES", "ecu.startup.info=true");
  tool.setProcessEnvironment(environment);
  tool.setWorkingDirectory(folder.Path());
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(folder.FilePath("ecuservice"), {});
  ASSERT_TRUE(tool.waitForStarted());
  QByteArray log;
  QElapsedTimer waited;
  waited.start();
  while (!log.contains("first connection:") && waited.elapsed() < kStartTimeoutMs) {
    tool.waitForReadyRead(500);
    log += tool.readAll();
  }
  ASSERT_TRUE(log.contains("first connection: connected")) << log.toStdString();

  const QString picture = QStringLiteral(ECU_BIN_DIR "/screenshots/main-connected.png");
  QDir().mkpath(QStringLiteral(ECU_BIN_DIR "/screenshots"));
  QImage shot;
  QElapsedTimer repaint;
  repaint.start();
  for (;;) {
    shot = TakePicture(environment, picture);
    if (shot.isNull() || ShowsTheConnectedWindow(shot) || repaint.elapsed() > kRepaintTimeoutMs)
      break;
    tool.waitForFinished(kRetakeAfterMs);  // returns at once should the tool end
  }
  tool.terminate();
  tool.waitForFinished(5000);

  ASSERT_EQ(shot.size(), QSize(1024, 768));
  EXPECT_EQ(QColor(shot.pixel(kPageSpot)), kPageColour) << "the sky-blue page";
  EXPECT_FALSE(IsYellow(shot.pixel(kConnectionPanelSpot))) << "the connection panel";
  EXPECT_TRUE(HasText(shot, kTitlePanelStart))
      << "the title panel right after the connection panel";
}

}  // namespace
