// live_cycle_bench: the live display's 200 ms cycle for 60 s against ecusim paced at 115200 baud
// (the engine driven through its idle-rev cycle), the window drawn offscreen. Each cycle is
// split as the window's refresh runs it: the read of the live record (the data store's
// TimerIOTimer) and the window's own work (the tick's rules and labels, then its repaint).
// Prints the processor time of each part (this thread's CPU time) as a share of one core over
// the run, beside the reads' wall time. Figures, not a test: nothing here passes or fails.

#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "BenchUnit.h"
#include "CommLinkObject.h"
#include "PrintingDialogs.h"
#include "QuietServices.h"
#include "SerialTransport.h"
#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "monitor/Visualizza.h"
#include "platform/Dialogs.h"
#include "platform/MailClient.h"
#include "platform/RealClock.h"
#include "platform/WindowMessages.h"
#include "windowkit/WindowServices.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kRunMs = 60000;

// Processor time this thread has used, in microseconds.
qint64 ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

struct Totals {
  int cycles = 0;
  qint64 readCpuUs = 0;
  qint64 readWallUs = 0;
  qint64 windowCpuUs = 0;
  qint64 windowWallUs = 0;
  qint64 worstWindowCpuUs = 0;
};

double PercentOfCore(qint64 cpuUs, qint64 wallMs) {
  return wallMs > 0 ? 100.0 * static_cast<double>(cpuUs) / (static_cast<double>(wallMs) * 1000)
                    : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterWindowMessages();
  if (!unit.Start("live_cycle_bench", kBaudRate, {"--driver", "cycle"})) return 1;
  PrintingDialogs dialogs("live_cycle_bench", MessageAnswer::No);
  RealClock clock;
  SilentMessenger messenger;
  NoMail mail;
  auto data = std::make_unique<TStreamDati>(unit.personalisation(), dialogs, clock, messenger);
  data->TimerIO.stop();
  CommLinkObject link(std::make_unique<SerialTransport>());
  if (!unit.Attach(*data, link)) return 1;
  data->TransferConfiguration(transfer::TxReadEcu, {}, 0, transfer::GroupAll, false);

  const WindowServices services{*data, unit.personalisation(), dialogs, clock, messenger, mail};
  auto window = std::make_unique<TFormVisualizza>(nullptr, QStringLiteral("live_cycle_bench"),
                                                  unit.Home().path(), services);
  window->show();
  QCoreApplication::processEvents();
  // The bench runs the window's cycle itself, to time its two parts apart.
  window->Refresh().Pause();

  Totals totals;
  QTimer cycle;
  cycle.setInterval(TFormVisualizza::kRefreshMs);
  QObject::connect(&cycle, &QTimer::timeout, [&] {
    QElapsedTimer wall;
    wall.start();
    const qint64 start = ThreadCpuMicroseconds();
    data->TimerIOTimer();
    const qint64 read = ThreadCpuMicroseconds();
    totals.readWallUs += wall.nsecsElapsed() / 1000;
    wall.restart();
    window->Timer1Timer();
    // The repaints the tick asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    const qint64 drawn = ThreadCpuMicroseconds();
    totals.windowWallUs += wall.nsecsElapsed() / 1000;
    totals.readCpuUs += read - start;
    totals.windowCpuUs += drawn - read;
    totals.worstWindowCpuUs = std::max(totals.worstWindowCpuUs, drawn - read);
    ++totals.cycles;
  });
  QElapsedTimer run;
  run.start();
  cycle.start();
  QTimer::singleShot(kRunMs, &app, &QCoreApplication::quit);
  app.exec();
  const qint64 runMs = run.elapsed();

  std::printf("live_cycle_bench: %d cycles of %d ms in %lld ms against ecusim at %d baud on %s\n",
              totals.cycles, TFormVisualizza::kRefreshMs, static_cast<long long>(runMs), kBaudRate,
              qPrintable(unit.Device()));
  std::printf(
      "window (tick + repaint)  cpu %8.1f ms  %.3f %% of one core  mean %.3f ms, worst %.3f ms "
      "a cycle (wall %.1f ms)\n",
      totals.windowCpuUs / 1000.0, PercentOfCore(totals.windowCpuUs, runMs),
      totals.cycles > 0 ? totals.windowCpuUs / 1000.0 / totals.cycles : 0.0,
      totals.worstWindowCpuUs / 1000.0, totals.windowWallUs / 1000.0);
  std::printf(
      "reads (TimerIOTimer)     cpu %8.1f ms  %.3f %% of one core  wall %.1f ms, mean %.2f ms a "
      "read\n",
      totals.readCpuUs / 1000.0, PercentOfCore(totals.readCpuUs, runMs), totals.readWallUs / 1000.0,
      totals.cycles > 0 ? totals.readWallUs / 1000.0 / totals.cycles : 0.0);
  std::printf("last frame: %s rpm, %s\n", qPrintable(window->Frame().rpmText),
              window->Frame().onGas ? "gas" : "petrol");

  window.reset();
  data->VirEzivevezur.AttachLinkObject(nullptr);
  link.Disconnect();
  data.reset();
  return 0;
}
