// calibration_bench: an automatic calibration run through the calibration window's own code
// (offscreen, its 200 ms ticks driven here) against ecusim paced at 115200 baud, with a warm
// engine at idle and the unit's real step times. Prints the whole run from Enter to the end, the
// end alone (the unit's restart, the program's fixed waits and the read-back of the whole
// configuration) and the read-back's bytes against the wire-time bound.
// Figures, not a test: nothing here passes or fails.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <memory>

#include "BenchStore.h"
#include "BenchUnit.h"
#include "QuietServices.h"
#include "link/Iodata.h"
#include "service/Calibratar.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kBitsPerByte = 10;
constexpr int kTickMs = 200;
constexpr int kLongestRunMs = 180000;

double WireMs(long bytes) {
  return static_cast<double>(bytes) * kBitsPerByte * 1000.0 / kBaudRate;
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterWindowMessages();
  if (!unit.Start("calibration_bench", kBaudRate, {"--driver", "idle", "--warm"})) return 1;
  BenchStore store("calibration_bench");
  if (!store.Open(unit, true)) return 1;
  NoMail mail;
  TFormCalibraTar window(nullptr, QStringLiteral("Taratura automatica"),
                         WindowServices{*store.data, unit.personalisation(), store.dialogs,
                                        store.clock, store.messenger, mail});
  window.Refresh().Pause();  // ticked here, at the timer's interval

  using State = service::CalibrationRun::State;
  QElapsedTimer run;
  run.start();
  QTest::keyClick(&window, Qt::Key_Return);
  qint64 endStartedMs = -1;
  SessionCounters atEnd{};
  // The end runs inside the tick that sees the unit's last step: the tick before it is the
  // last one that returns while the run is not completing.
  while (window.Run().CurrentState() == State::Running && run.elapsed() < kLongestRunMs) {
    QTest::qWait(kTickMs);
    endStartedMs = run.elapsed();
    atEnd = store.link.Session().Counters();
    window.Refresh().Tick();
  }
  const qint64 runMs = run.elapsed();
  const SessionCounters after = store.link.Session().Counters();
  const bool done = window.Run().CurrentState() == State::Ended;
  const long endBytes =
      after.bytesSent + after.bytesReceived - atEnd.bytesSent - atEnd.bytesReceived;
  const qint64 endMs = runMs - endStartedMs;
  const qint64 fixedWaitsMs = TFormCalibraTar::kRestartWaitMs + TFormCalibraTar::kDoneWaitMs;

  std::printf("calibration_bench: warm engine at idle, ecusim at %d baud\n", kBaudRate);
  std::printf("run %s in %lld ms (Enter to the end), %s\n", done ? "ended" : "NOT ENDED",
              static_cast<long long>(runMs), window.LabelOperazione->text().toUtf8().constData());
  std::printf("end (restart, read-back) %lld ms, of which the program's fixed waits %lld ms\n",
              static_cast<long long>(endMs), static_cast<long long>(fixedWaitsMs));
  std::printf("end: %ld exchanges, %ld bytes on the line, wire-time bound %.1f ms\n",
              after.exchanges - atEnd.exchanges, endBytes, WireMs(endBytes));
  return done ? 0 : 1;
}
