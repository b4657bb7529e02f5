// ecu-config diff on two full configuration files beside diff(1) on their plain texts: writes two
// base configurations (model 30 LPG and model 37 CNG, as the tool would write them) to a
// temporary folder, once as configuration files and once as plain INI text, and prints the
// median wall time of each command over a few runs.
//
//   build/bin/config_diff_bench [RUNS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BaseConfigFiles.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "persistence/MltpContainer.h"

namespace {

constexpr int kDefaultRuns = 15;

using benchfiles::kVariants;
using benchfiles::Save;
using benchfiles::Variant;

// Median wall time in ms of `runs` runs of the program; -1 when a run does not end with an exit
// status of 0 or 1 (diff's "differ").
double MedianMs(const QString& program, const QStringList& arguments, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() > 1) {
      return -1;
    }
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultRuns;
  QTextStream out(stdout);
  Personalisation personalisation;
  ConfigBaseLibrary configBase;
  if (!personalisation.Bind() || !configBase.Bind()) {
    std::fputs("config_diff_bench: personalisation or base configurations missing\n", stderr);
    return 1;
  }
  QTemporaryDir work;
  QStringList configs;
  QStringList plains;
  for (const Variant& v : kVariants) {
    const QByteArray container = benchfiles::Container(configBase, v);
    const auto plain = MltpContainer::Descramble(container, personalisation.GetPass());
    const QString name = work.filePath(QStringLiteral("base%1-%2").arg(v.model).arg(v.fuel));
    if (container.isEmpty() || !plain || !Save(name + QStringLiteral(".cfg"), container) ||
        !Save(name + QStringLiteral(".ini"), *plain)) {
      std::fputs("config_diff_bench: cannot write the configuration files\n", stderr);
      return 1;
    }
    configs << name + QStringLiteral(".cfg");
    plains << name + QStringLiteral(".ini");
    out << "file " << name.section(QLatin1Char('/'), -1) << ": " << container.size() << " bytes, "
        << plain->count('\n') << " lines\n";
  }
  const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/ecu-config");
  const double ours = MedianMs(tool, {QStringLiteral("diff"), configs[0], configs[1]}, runs);
  const double plainDiff = MedianMs(QStringLiteral("diff"), plains, runs);
  out << "runs " << runs << " (median wall time)\n";
  out << "ecu-config diff: " << QString::number(ours, 'f', 1) << " ms\n";
  out << "diff (plain):    " << QString::number(plainDiff, 'f', 1) << " ms\n";
  return ours < 0 || plainDiff < 0 ? 1 : 0;
}
