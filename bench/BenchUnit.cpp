/*
 * Sets up a bench in order: the constructor points the settings lookup at the temporary home,
 * Prepare installs the settings there and binds the personalisation, Start also launches ecusim
 * and exports the device it names, and Attach hands a connected link to a data store. The
 * destructor stops ecusim if it still runs, waiting at most 2 s.
 */
#include "BenchUnit.h"

#include <QCoreApplication>
#include <cstdio>

#include "CommLinkObject.h"
#include "link/Iodata.h"

namespace {

constexpr int kStartMs = 5000;
constexpr int kReadyMs = 5000;
constexpr int kStopMs = 2000;

}  // namespace

BenchUnit::BenchUnit() {
  qputenv("XDG_CONFIG_HOME", home_.filePath("config").toLocal8Bit());
}

BenchUnit::~BenchUnit() {
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    server_.waitForFinished(kStopMs);
  }
}

bool BenchUnit::Prepare(const char* program) {
  program_ = program;
  const QString bin = QCoreApplication::applicationDirPath();
  // A nonzero result from running the installer, including one that could not run, fails the
  // setup.
  if (QProcess::execute(bin + "/ecu-install-settings", {"--main-path", home_.path()}) != 0) {
    std::fprintf(stderr, "%s: cannot install the settings\n", program_);
    return false;
  }
  if (!personalisation_.Bind()) {
    std::fprintf(stderr, "%s: no personalisation beside the program\n", program_);
    return false;
  }
  return true;
}

bool BenchUnit::Start(const char* program, int baudRate, const QStringList& ecusimArguments) {
  if (!Prepare(program)) return false;
  server_.start(QCoreApplication::applicationDirPath() + "/ecusim",
                QStringList{"--baud", QString::number(baudRate)} + ecusimArguments);
  // Each wait takes up to 5 s, and ecusim must both start and write some output.
  if (!server_.waitForStarted(kStartMs) || !server_.waitForReadyRead(kStartMs)) {
    std::fprintf(stderr, "%s: ecusim did not start\n", program_);
    return false;
  }
  // Only the first output line is read; it is taken as the device name, with its line end trimmed.
  device_ = QString::fromLocal8Bit(server_.readLine()).trimmed();
  qputenv("ECU_LINK_DEVICE", device_.toLocal8Bit());
  qputenv("ECU_LINK_BAUD", QByteArray::number(baudRate));
  return true;
}

bool BenchUnit::Attach(TStreamDati& data, CommLinkObject& link) const {
  if (!link.Connect(nullptr)) {
    std::fprintf(stderr, "%s: no answer on %s\n", program_, qPrintable(device_));
    return false;
  }
  data.VirEzivevezur.AttachLinkObject(&link);
  data.WaitEcuReady(kReadyMs);
  data.ReadEcuIdentity();
  return true;
}
