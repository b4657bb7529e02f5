// restore_point_bench: what a restore point costs.
//  - the connect's point, beside the full read of the unit that the connect makes anyway;
//  - a point before a full write: the extra exchanges (the point is made from memory) and its
//    time, for a new point and for one equal to the unit's last (found equal, not stored).
// ecusim paced at 115200 baud; medians of several runs. Figures, not a test.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchUnit.h"
#include "CommLinkObject.h"
#include "PrintingDialogs.h"
#include "SerialTransport.h"
#include "contracts/ParameterNumbers.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/UnitRecords.h"
#include "platform/RealClock.h"
#include "platform/WindowMessages.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kRuns = 15;

class QuietMessenger final : public WindowMessenger {
 public:
  void PostToAllWindows(int, std::intptr_t, std::intptr_t) override {}
  void SendToActiveWindow(int, std::intptr_t, std::intptr_t) override {}
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  QCoreApplication app(argc, argv);
  if (!unit.Start("restore_point_bench", kBaudRate)) return 1;
  PrintingDialogs dialogs("restore_point_bench", MessageAnswer::No);
  RealClock clock;
  QuietMessenger messenger;
  auto data = std::make_unique<TStreamDati>(unit.personalisation(), dialogs, clock, messenger);
  data->TimerIO.stop();
  CommLinkObject link(std::make_unique<SerialTransport>());
  link.SetLinkParamA(3);
  link.SetLinkParamB(200);
  if (!unit.Attach(*data, link)) return 1;

  QElapsedTimer timer;
  timer.start();
  if (!TransferConfiguration(*data, transfer::TxReadEcu, {}, 0, transfer::GroupAll, false)) {
    std::fprintf(stderr, "restore_point_bench: the unit's configuration could not be read\n");
    return 1;
  }
  const double readMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

  QTemporaryDir install;
  records::UnitRecords records(*data, dialogs, install.path(), QStringLiteral("bench"));
  const auto timed = [&](datastore::RestoreTrigger trigger, long* exchanges) {
    const long before = link.Session().Counters().exchanges;
    QElapsedTimer t;
    t.start();
    if (!records.BeforeWholeWrite(trigger)) std::fprintf(stderr, "point refused\n");
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    *exchanges += link.Session().Counters().exchanges - before;
    return ms;
  };

  long exchanges = 0;
  std::vector<double> connectPoints;
  std::vector<double> newPoints;
  std::vector<double> samePoints;
  for (int run = 0; run < kRuns; ++run) {
    // A value changed in memory (as an accepted write leaves it) makes each point a new one.
    data->Image().Set(datastore::kParamChangeOverDelay, 0, run + 1);
    connectPoints.push_back(timed(datastore::RestoreTrigger::Connect, &exchanges));
    data->Image().Set(datastore::kParamPriming, 0, run + 1);
    newPoints.push_back(timed(datastore::RestoreTrigger::FileLoad, &exchanges));
    samePoints.push_back(timed(datastore::RestoreTrigger::FileLoad, &exchanges));
  }
  std::printf("connect  full read of the unit %.0f ms; its restore point %.2f ms median (%.2f%%)\n",
              readMs, Median(connectPoints), 100.0 * Median(connectPoints) / readMs);
  std::printf(
      "before a full write  new point %.2f ms median, point equal to the last %.2f ms "
      "median; extra exchanges %ld in %d points\n",
      Median(newPoints), Median(samePoints), exchanges, 3 * kRuns);
  std::printf("points kept: %zu (bound %d per unit)\n",
              records.Store().Points(data->GetEcuSerial()).size(), records::kMaxPointsPerUnit);
  data->VirEzivevezur.AttachLinkObject(nullptr);
  link.Disconnect();
  data.reset();
  return 0;
}
