// Comparison of two full configuration files to the comparison window shown: writes two base
// configurations (model 30 LPG and model 37 CNG, as the tool would write them) to a temporary
// folder, then, several times over, reads both through the transfer into stores of their own,
// compares them and shows the window offscreen, and prints the median time and its parts.
//
//   QT_QPA_PLATFORM=offscreen build/bin/compare_bench [RUNS]
// With ECU_BENCH_GRAB=FILE.png the last run's window is saved as pictures, for looking at it.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BaseConfigFiles.h"
#include "PrintingDialogs.h"
#include "QuietServices.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "l10n/Translator.h"
#include "link/Iodata.h"
#include "platform/RealClock.h"
#include "vehicle/comparison/ComparedConfiguration.h"
#include "vehicle/comparison/ConfigComparison.h"
#include "vehicle/comparison/FormConfronto.h"

namespace {

constexpr int kDefaultRuns = 9;
constexpr int kLanguage = 1;

using benchfiles::kVariants;
using benchfiles::Save;
using benchfiles::Variant;

double Ms(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The window as shown, then with its first map row chosen, as FILE.png and FILE-map.png.
void SaveViews(TFormConfronto& form, const QString& file) {
  bool saved = form.grab().save(file);
  for (QTreeWidgetItemIterator it(form.TreeConfronto); *it != nullptr; ++it) {
    const vehicle::ComparisonRow* row = form.RowOf(*it);
    if (row == nullptr || !row->grid) continue;
    form.TreeConfronto->setCurrentItem(*it);
    QCoreApplication::processEvents();
    saved = saved && form.grab().save(QString(file).replace(".png", "-map.png"));
    break;
  }
  if (!saved) std::fputs("compare_bench: cannot save the pictures\n", stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultRuns;
  const QString bin = QCoreApplication::applicationDirPath();
  Personalisation personalisation;
  ConfigBaseLibrary configBase;
  if (QProcess::execute(bin + "/ecu-install-settings", {"--main-path", home.path()}) != 0 ||
      !personalisation.Bind() || !configBase.Bind()) {
    std::fputs("compare_bench: settings, personalisation or base configurations missing\n", stderr);
    return 1;
  }
  QStringList files;
  for (const Variant& v : kVariants) {
    const QByteArray container = benchfiles::Container(configBase, v);
    files << home.filePath(QStringLiteral("base%1-%2.cfg").arg(v.model).arg(v.fuel));
    if (container.isEmpty() || !Save(files.back(), container)) {
      std::fputs("compare_bench: cannot write the configuration files\n", stderr);
      return 1;
    }
  }

  PrintingDialogs dialogs("compare_bench", MessageAnswer::No);
  RealClock clock;
  SilentMessenger messenger;
  TTranslator translator;
  translator.SetDllName(QStringLiteral("Languages.dll"));
  translator.LoadLanguageLibrary();
  translator.SetLinguaCorrente(kLanguage);

  // The tool's store, whose message texts the compared sides borrow.
  TStreamDati tool(TStreamDati::CopyOnly{}, personalisation, dialogs, clock, messenger);

  std::vector<double> reading;
  std::vector<double> comparing;
  std::vector<double> showing;
  std::vector<double> total;
  std::size_t differing = 0;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    ComparedConfiguration a(personalisation, dialogs, clock, messenger, tool);
    ComparedConfiguration b(personalisation, dialogs, clock, messenger, tool);
    if (!a.LoadFile(files[0]) || !b.LoadFile(files[1])) {
      std::fputs("compare_bench: a configuration file was refused\n", stderr);
      return 1;
    }
    const double read = Ms(timer);
    auto rows = vehicle::CompareConfigurations(a.Data(), b.Data(), translator);
    differing = vehicle::ShownRows(rows, false).size();
    const double compared = Ms(timer);
    TFormConfronto form(translator, std::move(rows), files[0], files[1]);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
      std::fputs("compare_bench: the window was not shown\n", stderr);
      return 1;
    }
    QCoreApplication::processEvents();
    const double shown = Ms(timer);
    reading.push_back(read);
    comparing.push_back(compared - read);
    showing.push_back(shown - compared);
    total.push_back(shown);
    const QString grab = qEnvironmentVariable("ECU_BENCH_GRAB");
    if (run == runs - 1 && !grab.isEmpty()) SaveViews(form, grab);
  }
  QTextStream out(stdout);
  out << "compare_bench: two full configuration files (" << differing
      << " differing rows), median of " << runs << " runs\n"
      << QStringLiteral("  read both files      %1 ms\n").arg(Median(reading), 0, 'f', 1)
      << QStringLiteral("  compare              %1 ms\n").arg(Median(comparing), 0, 'f', 1)
      << QStringLiteral("  window built, shown  %1 ms\n").arg(Median(showing), 0, 'f', 1)
      << QStringLiteral("  to the window shown  %1 ms\n").arg(Median(total), 0, 'f', 1);
  return 0;
}
