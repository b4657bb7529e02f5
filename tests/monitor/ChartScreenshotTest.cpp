// The chart of a recording as a user sees it, on a real X server (Xvfb): taken by chart_bench
// (kept beside the test programs, screenshots/chart-recording.png) and checked for the panel
// colour, the white plot, the blue title above it and the traces' colours inside it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "SyntheticAcquisition.h"
#include "support/VirtualDisplay.h"

namespace {

const QSize kScreen(1024, 768);
const QColor kPanel(0xEA, 0xEA, 0xEA);

// How many pixels of `area` satisfy `match`.
template <typename Match>
int Count(const QImage& shot, const QRect& area, Match match) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += match(QColor(shot.pixel(x, y)));
  }
  return count;
}

// Within a few steps of `wanted` (white is 21 steps from the panel's grey).
bool Near(const QColor& colour, const QColor& wanted) {
  constexpr int kTolerance = 10;
  return std::abs(colour.red() - wanted.red()) < kTolerance &&
         std::abs(colour.green() - wanted.green()) < kTolerance &&
         std::abs(colour.blue() - wanted.blue()) < kTolerance;
}

TEST(ChartScreenshot, ARecordingDrawnInItsColours) {
  const QString bench = QStringLiteral(ECU_BIN_DIR "/chart_bench");
  if (!QFileInfo::exists(bench)) GTEST_SKIP() << "built without the benchmarks";
  VirtualDisplay display(kScreen);
  ASSERT_FALSE(display.Display().isEmpty()) << "Xvfb did not start";
  QTemporaryDir dir;
  const QString recording = dir.filePath(QStringLiteral("giro.txt"));
  ASSERT_TRUE(WriteSyntheticAcquisition(recording, 3000));  // ten minutes

  QDir().mkpath(QStringLiteral(ECU_BIN_DIR "/screenshots"));
  const QString picture = QStringLiteral(ECU_BIN_DIR "/screenshots/chart-recording.png");
  QFile::remove(picture);
  QProcess chart;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display.Display());
  environment.insert("QT_QPA_PLATFORM", "xcb");
  chart.setProcessEnvironment(environment);
  chart.start(bench, {"--screenshot", picture, recording});
  ASSERT_TRUE(chart.waitForFinished(60000));
  ASSERT_EQ(chart.exitCode(), 0) << chart.readAllStandardError().toStdString();

  const QImage shot(picture);
  ASSERT_EQ(shot.size(), kScreen);
  // The chart fills the screen: panel at its left edge, the plot in its middle.
  EXPECT_TRUE(Near(QColor(shot.pixel(6, kScreen.height() / 2)), kPanel));
  const QRect plot(kScreen.width() / 5, kScreen.height() / 4, kScreen.width() / 2,
                   kScreen.height() / 3);
  const int pixels = plot.width() * plot.height();
  const int white = Count(shot, plot, [](const QColor& c) { return c == Qt::white; });
  EXPECT_GT(white, pixels / 4) << "a white plot area";
  // Only the grid lines there come near the panel's grey.
  EXPECT_LT(Count(shot, plot, [](const QColor& c) { return Near(c, kPanel); }), white / 20)
      << "the plot is not the panel";
  EXPECT_GT(Count(shot, plot, [](const QColor& c) { return Near(c, Qt::red); }), 100)
      << "the rpm trace";
  EXPECT_GT(Count(shot, plot, [](const QColor& c) { return Near(c, QColor(0xFF, 0x00, 0xFF)); }),
            100)
      << "the petrol time trace";
  const QRect title(kScreen.width() / 4, 0, kScreen.width() / 2, kScreen.height() / 8);
  EXPECT_GT(Count(shot, title, [](const QColor& c) { return Near(c, Qt::blue); }), 30)
      << "the blue title above the plot";
}

}  // namespace
