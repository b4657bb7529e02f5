// Start-up time of the tool: from starting the program to its first window shown, and the
// memory it holds then. Runs the built tool offscreen from the build's bin folder with a
// private settings folder; prints the figures of each run and their median.
//
//   startup_bench [runs]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

  std::vector<double> times;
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
    peak = PeakMemoryKiB(tool.processId());
    tool.kill();
    tool.waitForFinished(5000);
    times.push_back(ms);
    std::printf("run %d: first window after %.1f ms, peak memory %ld KiB\n", i + 1, ms, peak);
  }
  std::sort(times.begin(), times.end());
  std::printf("median start-up to first window: %.1f ms over %d runs (platform %s)\n",
              times[times.size() / 2], runs, qPrintable(env.value("QT_QPA_PLATFORM")));
  return 0;
}
