// Start-up time of the tool on ecusim: from starting the program to its first window shown and
// to the control unit connected (the main window connects by itself), the memory it holds then,
// and the processor time of the idle refresh (one serial-number read every 2 s) over 20 s after
// the last run connected. Runs the built tool offscreen from the build's bin folder with a
// private settings folder; prints the figures of each run and their medians.
//
//   startup_bench [runs]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Peak resident memory of a running process in KiB, from /proc.
long PeakMemoryKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

// Processor time of a running process in nanoseconds, all its threads, from /proc (schedstat
// counts in nanoseconds where stat counts in 10 ms ticks, too coarse for an idle program).
double CpuNanoseconds(qint64 pid) {
  double total = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
    if (stat.open(QIODevice::ReadOnly)) total += stat.readAll().split(' ').value(0).toDouble();
  }
  return total;
}

constexpr int kIdleSeconds = 20;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const QString bin = QCoreApplication::applicationDirPath();
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
  QDir().mkpath(home.filePath("runtime"));
  QFile::setPermissions(home.filePath("runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_LOGGING_RULES", "ecu.startup.info=true");

  QProcess install;
  install.setProcessEnvironment(env);
  install.start(bin + "/ecu-install-settings", {"--main-path", home.path()});
  if (!install.waitForFinished(10000) || install.exitCode() != 0) {
    std::fprintf(stderr, "could not install the settings: %s\n",
                 install.readAllStandardError().constData());
    return 1;
  }

  QProcess server;
  server.start(bin + "/ecusim", {"--baud", "115200"});
  if (!server.waitForStarted(5000) || !server.waitForReadyRead(5000)) {
    std::fprintf(stderr, "ecusim did not start\n");
    return 1;
  }
  env.insert("ECU_LINK_DEVICE", QString::fromLocal8Bit(server.readLine()).trimmed());

  std::vector<double> times;
  std::vector<double> connectTimes;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    tool.start(bin + "/ecuservice", {});
    QByteArray log;
    while (!log.contains("main window shown") && timer.elapsed() < 30000 &&
           tool.state() != QProcess::NotRunning) {
      tool.waitForReadyRead(20);
      log += tool.readAllStandardError();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!log.contains("main window shown")) {
      std::fprintf(stderr, "the tool showed no window:\n%s\n", log.constData());
      return 1;
    }
    while (!log.contains("first connection:") && timer.elapsed() < 60000 &&
           tool.state() != QProcess::NotRunning) {
      tool.waitForReadyRead(20);
      log += tool.readAllStandardError();
    }
    const double connectedMs = timer.nsecsElapsed() / 1e6;
    if (!log.contains("first connection: connected")) {
      std::fprintf(stderr, "the tool did not connect:\n%s\n", log.constData());
      return 1;
    }
    peak = PeakMemoryKiB(tool.processId());
    if (i == runs - 1) {
      const double before = CpuNanoseconds(tool.processId());
      QElapsedTimer idle;
      idle.start();
      QThread::sleep(kIdleSeconds);
      const double cpuMs = (CpuNanoseconds(tool.processId()) - before) / 1e6;
      std::printf("idle refresh: %.1f ms of processor time in %.1f s (%.2f %% of one core)\n",
                  cpuMs, idle.elapsed() / 1000.0, cpuMs * 100.0 / idle.elapsed());
    }
    tool.kill();
    tool.waitForFinished(5000);
    times.push_back(ms);
    connectTimes.push_back(connectedMs);
    std::printf(
        "run %d: first window after %.1f ms, connected after %.1f ms, peak memory %ld KiB\n", i + 1,
        ms, connectedMs, peak);
  }
  server.terminate();
  server.waitForFinished(3000);
  std::sort(connectTimes.begin(), connectTimes.end());
  std::printf("median start-up to connected on ecusim: %.1f ms\n",
              connectTimes[connectTimes.size() / 2]);
  std::sort(times.begin(), times.end());
  std::printf("median start-up to first window: %.1f ms over %d runs (platform %s)\n",
              times[times.size() / 2], runs, qPrintable(env.value("QT_QPA_PLATFORM")));
  return 0;
}
