// Start-up time of the tool beside a bare Qt window started in the same run: from starting each
// program to its main window painted; for the tool also to the first connection with the virtual
// unit (ecusim) and, without a unit, to the C01 answer. Then the memory the connected tool holds
// and the processor time of its idle refresh (one serial-number read every 2 s) over 20 s.
//
// Without a unit the tool is measured twice: searching the serial ports this machine lists
// (ComPort 0, as a first run does), and with the device it is told to use absent, which is what a
// machine without any serial port that could hold a unit costs.
//
// Runs the programs of the build's bin folder with a private settings folder, offscreen unless
// QT_QPA_PLATFORM says otherwise, and prints the figures of each run and their medians.
//
//   startup_bench [runs]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPortInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kIdleSeconds = 20;
constexpr int kMarkTimeoutMs = 60000;
constexpr char kPainted[] = "main window painted";
constexpr char kConnected[] = "first connection: connected";
constexpr char kRefusedC01[] = "error shown: C01";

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

// One way of starting a program and the log lines whose times it measures.
struct Case {
  const char* name;
  QString program;
  QProcessEnvironment env;
  std::vector<const char*> marks;
  std::vector<std::vector<double>> times;  // per mark, one time per run
};

// Starts the case's program and waits for each of its marks in turn; the milliseconds from the
// start to each, or nothing when one did not come. The process is left running for the caller.
bool Measure(Case& c, QProcess& process) {
  process.setProcessEnvironment(c.env);
  QElapsedTimer timer;
  timer.start();
  process.start(c.program, {});
  QByteArray log;
  std::vector<double> reached;
  for (const char* mark : c.marks) {
    while (!log.contains(mark) && timer.elapsed() < kMarkTimeoutMs &&
           process.state() != QProcess::NotRunning) {
      process.waitForReadyRead(5);
      log += process.readAllStandardError();
    }
    if (!log.contains(mark)) {
      std::fprintf(stderr, "%s: no \"%s\" in its log:\n%s\n", c.name, mark, log.constData());
      return false;
    }
    reached.push_back(timer.nsecsElapsed() / 1e6);
  }
  c.times.resize(c.marks.size());
  for (std::size_t i = 0; i < reached.size(); ++i) c.times[i].push_back(reached[i]);
  return true;
}

void Stop(QProcess& process) {
  process.kill();
  process.waitForFinished(5000);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// later[i] - earlier[i] for every run.
std::vector<double> Differences(const std::vector<double>& later,
                                const std::vector<double>& earlier) {
  std::vector<double> differences;
  for (std::size_t i = 0; i < later.size(); ++i) differences.push_back(later[i] - earlier[i]);
  return differences;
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
  env.insert("QT_LOGGING_RULES", "ecu.startup.info=true\necu.connection.info=true");
  env.remove("ECU_LINK_DEVICE");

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
  QProcessEnvironment withUnit = env;
  withUnit.insert("ECU_LINK_DEVICE", QString::fromLocal8Bit(server.readLine()).trimmed());
  QProcessEnvironment noDevice = env;
  noDevice.insert("ECU_LINK_DEVICE", home.filePath("no-such-device"));

  QStringList listed;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    listed << info.systemLocation();
  }
  const QString tool = bin + "/ecuservice";
  Case bare{"bare Qt window", bin + "/bare_window", env, {kPainted}, {}};
  Case unit{"tool with ecusim", tool, withUnit, {kPainted, kConnected}, {}};
  Case searching{
      "tool without a unit, searching the listed ports", tool, env, {kPainted, kRefusedC01}, {}};
  Case absent{"tool without a unit, no device", tool, noDevice, {kPainted, kRefusedC01}, {}};

  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    for (Case* c : {&bare, &unit, &searching, &absent}) {
      QProcess process;
      if (!Measure(*c, process)) return 1;
      if (c == &unit) {
        peak = PeakMemoryKiB(process.processId());
        if (i == runs - 1) {
          const double before = CpuNanoseconds(process.processId());
          QElapsedTimer idle;
          idle.start();
          QThread::sleep(kIdleSeconds);
          const double cpuMs = (CpuNanoseconds(process.processId()) - before) / 1e6;
          std::printf("idle refresh: %.1f ms of processor time in %.1f s (%.2f %% of one core)\n",
                      cpuMs, idle.elapsed() / 1000.0, cpuMs * 100.0 / idle.elapsed());
        }
      }
      Stop(process);
    }
    std::printf(
        "run %d: painted after %.1f ms bare, %.1f ms with ecusim (connected after %.1f ms), "
        "%.1f ms searching (C01 after %.1f ms), %.1f ms with no device (C01 after %.1f ms); "
        "peak memory connected %ld KiB\n",
        i + 1, bare.times[0].back(), unit.times[0].back(), unit.times[1].back(),
        searching.times[0].back(), searching.times[1].back(), absent.times[0].back(),
        absent.times[1].back(), peak);
  }
  server.terminate();
  server.waitForFinished(3000);

  const double barePainted = Median(bare.times[0]);
  std::printf("medians over %d runs, platform %s, serial ports listed: %s\n", runs,
              qPrintable(env.value("QT_QPA_PLATFORM")),
              listed.isEmpty() ? "none" : qPrintable(listed.join(", ")));
  std::printf("bare Qt window painted: %.1f ms\n", barePainted);
  for (const Case* c : {&unit, &searching, &absent}) {
    const double painted = Median(c->times[0]);
    std::printf("%s: painted %.1f ms (%.2f x bare), %s %.1f ms (%.1f ms after painted)\n", c->name,
                painted, painted / barePainted, c == &unit ? "connected" : "C01 answer",
                Median(c->times[1]), Median(Differences(c->times[1], c->times[0])));
  }
  return 0;
}
