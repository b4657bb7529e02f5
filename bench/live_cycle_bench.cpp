// live_cycle_bench [--window live|config|diagnosis]: the 200 ms cycle of the live display (with
// "config", of the vehicle set-up window's live bar; with "diagnosis", the diagnosis window's 4 s
// refresh of the faults) for 60 s against ecusim paced at 115200 baud (the engine driven through
// its idle-rev cycle), the window drawn offscreen. Each cycle is split as the window's refresh runs
// it: the read of the live record (the data store's TimerIOTimer) and the window's own work (the
// tick's rules and labels, then its repaint). Prints the processor time of each part (this thread's
// CPU time) as a share of one core over the run, beside the reads' wall time. Figures, not a test:
// nothing here passes or fails.

#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "BenchStore.h"
#include "BenchUnit.h"
#include "bindings/ConfigBaseLibrary.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "monitor/Visualizza.h"
#include "platform/Dialogs.h"
#include "platform/MailClient.h"
#include "platform/WindowMessages.h"
#include "service/Diagnosi.h"
#include "vehicle/pages/ConfigPages.h"
#include "vehicle/window/FormConfig.h"
#include "vehicle/window/LiveBarPanel.h"
#include "windowkit/WindowServices.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kRunMs = 60000;

// Processor time this thread (or, with CLOCK_PROCESS_CPUTIME_ID, the whole process) has used,
// in microseconds.
qint64 CpuMicroseconds(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
  timespec now{};
  clock_gettime(clock, &now);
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

// The window whose cycle is timed: its refresh, its own work on a tick and what it shows last.
struct TimedWindow {
  std::unique_ptr<QDialog> window;
  WindowRefresh* refresh = nullptr;
  std::function<void()> tick;
  std::function<QString()> lastShown;
  int intervalMs = TFormVisualizza::kRefreshMs;
};

TimedWindow LiveDisplay(const WindowServices& services, const QString& folder) {
  auto live = std::make_unique<TFormVisualizza>(nullptr, QStringLiteral("live_cycle_bench"), folder,
                                                services);
  TFormVisualizza* shown = live.get();
  return {std::move(live), &shown->Refresh(), [shown] { shown->Timer1Timer(); },
          [shown] {
            return shown->Frame().rpmText + QStringLiteral(" rpm, ") +
                   (shown->Frame().onGas ? QStringLiteral("gas") : QStringLiteral("petrol"));
          }};
}

TimedWindow Diagnosis(const WindowServices& services) {
  auto diagnosis =
      std::make_unique<TFormDiagnosi>(nullptr, QStringLiteral("live_cycle_bench"), services);
  TFormDiagnosi* shown = diagnosis.get();
  return {std::move(diagnosis), &shown->Refresh(), [shown] { shown->TimerTimer(); },
          [] { return QStringLiteral("fault list"); }, TFormDiagnosi::kRefreshMs};
}

TimedWindow VehicleSetUp(const WindowServices& services, const ConfigBaseLibrary& configBase) {
  auto config = std::make_unique<TFormConfig>(
      nullptr, services, configBase, [] {}, CreateConfigPages);
  TFormConfig* shown = config.get();
  return {std::move(config), &shown->Refresh(), [shown] { shown->TimerDatiTimer(); },
          [shown] {
            return shown->PanelBarra->Label("LabGiri")->text() + QStringLiteral(", ") +
                   shown->PanelBarra->Label("LabGas")->text();
          }};
}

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
  const QStringList arguments = QCoreApplication::arguments();
  const QString which =
      arguments.size() == 3 && arguments[1] == QLatin1String("--window") ? arguments[2] : QString();
  const QStringList windows{"live", "config", "diagnosis"};
  if (arguments.size() != 1 && !windows.contains(which)) {
    std::fprintf(stderr, "usage: live_cycle_bench [--window live|config|diagnosis]\n");
    return 2;
  }
  if (!unit.Start("live_cycle_bench", kBaudRate, {"--driver", "cycle"})) return 1;
  BenchStore store("live_cycle_bench");
  NoMail mail;
  if (!store.Open(unit, true)) return 1;

  // The set-up's reloads are not run here: the base configurations need not be bound.
  const ConfigBaseLibrary configBase;
  const WindowServices services{*store.data, unit.personalisation(), store.dialogs,
                                store.clock, store.messenger,        mail};
  TimedWindow timed = which == QLatin1String("config") ? VehicleSetUp(services, configBase)
                      : which == QLatin1String("diagnosis")
                          ? Diagnosis(services)
                          : LiveDisplay(services, unit.Home().path());
  timed.window->show();
  QCoreApplication::processEvents();
  // The bench runs the window's cycle itself, to time its two parts apart.
  timed.refresh->Pause();

  Totals totals;
  QTimer cycle;
  cycle.setInterval(timed.intervalMs);
  QObject::connect(&cycle, &QTimer::timeout, [&] {
    QElapsedTimer wall;
    wall.start();
    const qint64 start = CpuMicroseconds();
    store.data->TimerIOTimer();
    const qint64 read = CpuMicroseconds();
    totals.readWallUs += wall.nsecsElapsed() / 1000;
    wall.restart();
    timed.tick();
    // The repaints the tick asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    const qint64 drawn = CpuMicroseconds();
    totals.windowWallUs += wall.nsecsElapsed() / 1000;
    totals.readCpuUs += read - start;
    totals.windowCpuUs += drawn - read;
    totals.worstWindowCpuUs = std::max(totals.worstWindowCpuUs, drawn - read);
    ++totals.cycles;
  });
  QElapsedTimer run;
  run.start();
  const qint64 processStart = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
  cycle.start();
  QTimer::singleShot(kRunMs, &app, &QCoreApplication::quit);
  app.exec();
  const qint64 runMs = run.elapsed();
  const qint64 processCpuUs = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;

  std::printf(
      "live_cycle_bench: %s, %d cycles of %d ms in %lld ms against ecusim at %d baud on %s\n",
      which.isEmpty() ? "live" : qPrintable(which), totals.cycles, timed.intervalMs,
      static_cast<long long>(runMs), kBaudRate, qPrintable(unit.Device()));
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
  std::printf("whole process            cpu %8.1f ms  %.3f %% of one core\n", processCpuUs / 1000.0,
              PercentOfCore(processCpuUs, runMs));
  std::printf("last frame: %s\n", qPrintable(timed.lastShown()));

  timed.window.reset();
  return 0;
}
