// The acquisition chart on a long recording: from nothing to the window painted (file read,
// summaries, first paint), a repaint after a mouse zoom, and the peak resident memory.
//
//   chart_bench FILE                  opens FILE offscreen, prints as its last line
//                                     "first paint <ms> ms, repaint <ms> ms, peak <KiB> KiB";
//                                     exits 1 when the chart refuses the file
//   chart_bench --make N FILE         writes a recording of N samples with two probes
//   chart_bench --screenshot PNG FILE shows FILE's chart on the X server of $DISPLAY (run with
//                                     QT_QPA_PLATFORM=xcb), cursors A and B at a third and two
//                                     thirds of the time, and saves the screen as PNG

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QValueAxis>
#include <cstdio>

#include "PrintingDialogs.h"
#include "SyntheticAcquisition.h"
#include "l10n/Translator.h"
#include "monitor/GraficoDrt.h"
#include "platform/Dialogs.h"

namespace {

long PeakMemoryKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Drags a rubber band over the middle fifth of the plot, as a user zooms.
void ZoomIntoTheMiddle(TFormGraficoDrt& chart) {
  QWidget* viewport = chart.ChartView->viewport();
  const QRect area = viewport->rect();
  const QPoint from(area.width() * 2 / 5, area.height() / 4);
  const QPoint to(area.width() * 3 / 5, area.height() * 3 / 4);
  Mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
  Mouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
  Mouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

int Measure(const QString& path) {
  TTranslator translator;
  PrintingDialogs dialogs("chart_bench", MessageAnswer::Ok);
  QElapsedTimer timer;
  timer.start();
  TFormGraficoDrt chart(translator, dialogs, path);
  if (!chart.Loaded()) return 1;
  chart.show();
  QApplication::processEvents();  // the queued summaries for the plot's real width
  chart.repaint();
  const double firstPaint = timer.nsecsElapsed() / 1e6;

  timer.restart();
  ZoomIntoTheMiddle(chart);
  QApplication::processEvents();
  chart.repaint();
  const double repaint = timer.nsecsElapsed() / 1e6;
  std::printf("%zu samples\n", chart.Recording().SampleCount());
  std::printf("first paint %.1f ms, repaint %.1f ms, peak %ld KiB\n", firstPaint, repaint,
              PeakMemoryKiB());
  return 0;
}

int Screenshot(const QString& picture, const QString& path) {
  TTranslator translator;
  PrintingDialogs dialogs("chart_bench", MessageAnswer::Ok);
  TFormGraficoDrt chart(translator, dialogs, path);
  if (!chart.Loaded()) return 1;
  chart.show();
  const double start = chart.AxisX->min();
  const double span = chart.AxisX->max() - start;
  chart.PlaceCursor(TraceChartView::Cursor::A, start + span / 3);
  chart.PlaceCursor(TraceChartView::Cursor::B, start + span * 2 / 3);
  // Give the window manager-less server time to map, lay out and paint the window.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 1500) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
  QScreen* screen = chart.screen();
  return screen->grabWindow(0).save(picture, "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool screenshot = argc == 4 && qstrcmp(argv[1], "--screenshot") == 0;
  if (!screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--make")) {
    bool ok = false;
    const qulonglong samples = args[2].toULongLong(&ok);
    return ok && WriteSyntheticAcquisition(args[3], samples) ? 0 : 1;
  }
  if (screenshot) return Screenshot(args[2], args[3]);
  if (args.size() == 2) return Measure(args[1]);
  std::fprintf(stderr, "usage: chart_bench FILE | --make N FILE | --screenshot PNG FILE\n");
  return 2;
}
