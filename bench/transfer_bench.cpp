// transfer_bench: whole configurations through the data store.
//  - file: a full write to a configuration file and a full read of it (median of several runs);
//  - unit: a full read and a full write of ecusim paced at 115200 baud over a pseudo-terminal;
//    the exchange phase (from the first to the last progress step of the catalogue walk) is
//    compared with the wire-time bound of its bytes (bytes x 10 / baud).
// Figures, not a test: nothing here passes or fails. Settings go to a temporary folder.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "BenchUnit.h"
#include "CommLinkObject.h"
#include "PrintingDialogs.h"
#include "SerialTransport.h"
#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/RealClock.h"
#include "platform/WindowMessages.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kBitsPerByte = 10;
constexpr int kFileRuns = 15;

using namespace transfer;

// Notes when the walk starts and where it is, with the link's counters at that moment.
class PhaseMessenger final : public WindowMessenger {
 public:
  void Watch(const CommLinkObject* link) {
    link_ = link;
    started_ = false;
  }
  void PostToAllWindows(int, std::intptr_t, std::intptr_t) override {}
  void SendToActiveWindow(int message, std::intptr_t percent, std::intptr_t) override {
    if (message != kMsgProgress || link_ == nullptr || percent >= 100) return;
    const SessionCounters& now = link_->Session().Counters();
    if (!started_) {
      started_ = true;
      first_ = now;
      clock_.start();
    }
    last_ = now;
    lastMs_ = clock_.elapsed();
  }
  long Exchanges() const { return last_.exchanges - first_.exchanges; }
  long Bytes() const {
    return last_.bytesSent + last_.bytesReceived - first_.bytesSent - first_.bytesReceived;
  }
  qint64 Milliseconds() const { return lastMs_; }

 private:
  const CommLinkObject* link_ = nullptr;
  bool started_ = false;
  SessionCounters first_;
  SessionCounters last_;
  QElapsedTimer clock_;
  qint64 lastMs_ = 0;
};

// The real clock, keeping count of the fixed waits of the transfer (settling, restart).
class CountingClock final : public Clock {
 public:
  std::uint64_t TickCount() override { return clock_.TickCount(); }
  void Sleep(int ms) override {
    slept_ += ms;
    clock_.Sleep(ms);
  }
  qint64 TakeSlept() { return std::exchange(slept_, 0); }

 private:
  RealClock clock_;
  qint64 slept_ = 0;
};

double Median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return static_cast<double>(values[values.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  QCoreApplication app(argc, argv);
  if (!unit.Start("transfer_bench", kBaudRate)) return 1;
  PrintingDialogs dialogs("transfer_bench", MessageAnswer::No);  // No: no retry
  CountingClock clock;
  PhaseMessenger messenger;
  auto data = std::make_unique<TStreamDati>(unit.personalisation(), dialogs, clock, messenger);
  data->TimerIO.stop();

  // File: write and read the whole configuration.
  const QString path = unit.Home().filePath("bench.g34");
  std::vector<qint64> writes;
  std::vector<qint64> reads;
  for (int run = 0; run < kFileRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    clock.TakeSlept();
    TransferConfiguration(*data, TxWriteFile, path, 0, GroupAll, false);
    writes.push_back(timer.nsecsElapsed() / 1000 - clock.TakeSlept() * 1000);
    timer.restart();
    TransferConfiguration(*data, TxReadFile, path, 0, GroupAll, false);
    reads.push_back(timer.nsecsElapsed() / 1000 - clock.TakeSlept() * 1000);
  }
  std::printf(
      "file   %lld bytes  write median %.2f ms  read median %.2f ms  (%d runs; without the "
      "fixed 500 ms settling wait of every transfer)\n",
      static_cast<long long>(QFileInfo(path).size()), Median(writes) / 1000.0,
      Median(reads) / 1000.0, kFileRuns);

  // Unit: the library's link object of the store is replaced by one whose counters we can see.
  CommLinkObject link(std::make_unique<SerialTransport>());
  link.SetLinkParamA(3);
  link.SetLinkParamB(200);
  if (!unit.Attach(*data, link)) return 1;
  const auto unitRun = [&](const char* name, int mode) {
    messenger.Watch(&link);
    QElapsedTimer timer;
    timer.start();
    clock.TakeSlept();
    const bool done = TransferConfiguration(*data, mode, {}, 0, GroupAll, true);
    const qint64 wall = timer.elapsed();
    const qint64 waited = clock.TakeSlept();
    const double boundMs =
        static_cast<double>(messenger.Bytes()) * kBitsPerByte * 1000.0 / kBaudRate;
    std::printf(
        "%-6s %s  whole run %lld ms (fixed waits %lld ms)  exchange phase %lld ms, %ld exchanges, "
        "%ld bytes, bound "
        "%.1f ms, ratio %.3f\n",
        name, done ? "done  " : "FAILED", static_cast<long long>(wall),
        static_cast<long long>(waited), static_cast<long long>(messenger.Milliseconds()),
        messenger.Exchanges(), messenger.Bytes(), boundMs,
        boundMs > 0 ? static_cast<double>(messenger.Milliseconds()) / boundMs : 0.0);
  };
  unitRun("read", TxReadEcu);
  unitRun("write", TxWriteEcu);
  data->VirEzivevezur.AttachLinkObject(nullptr);
  link.Disconnect();
  data.reset();
  return 0;
}
