// apply_enter_bench: how long a value typed in a vehicle configuration edit takes from Enter to
// the value read back and shown, against ecusim paced at 115200 baud. A real TNumericEdit with
// a data code (the change-over delay) applies its value through the generic value handler, as
// the window's edits do; each round types another value, presses Enter and times until the
// handler has shown what the store holds afterwards, then until a read of the unit confirms it.
// Prints the median and the spread of both. Figures, not a test: nothing here passes or fails.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchStore.h"
#include "BenchUnit.h"
#include "contracts/ParameterNumbers.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "vehicle/entry/EntryKeys.h"
#include "vehicle/entry/GenericValueHandler.h"
#include "vehicle/entry/NumericEdit.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kRounds = 20;
constexpr int kFirstValue = 100;

void PrintSpread(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const std::size_t n = ms.size();
  const double median = n % 2 == 0 ? (ms[n / 2 - 1] + ms[n / 2]) / 2 : ms[n / 2];
  std::printf("%-34s median %.2f ms, fastest %.2f ms, slowest %.2f ms\n", what, median, ms.front(),
              ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterWindowMessages();
  if (!unit.Start("apply_enter_bench", kBaudRate)) return 1;
  BenchStore store("apply_enter_bench");
  if (!store.Open(unit, true)) return 1;

  TNumericEdit edit;
  edit.SetMinValue(0);
  edit.SetMaxValue(250);
  edit.SetPrecision(1);
  edit.SetValidation(true);
  edit.SetDataCode(datastore::kParamChangeOverDelay);
  edit.SetDouble(store.data->GetValue(datastore::kParamChangeOverDelay));
  int refused = 0;
  QObject::connect(&edit, &TNumericEdit::OnKeyPress, [&](QChar key) {
    if (key == vehicle::kEnterKey && vehicle::ApplyGenericValue(*store.data, edit) != 1) ++refused;
  });
  edit.show();
  edit.activateWindow();
  if (!QTest::qWaitForWindowActive(&edit)) std::fprintf(stderr, "apply_enter_bench: no focus\n");
  edit.setFocus();

  // Per round: Enter to the value shown (the handler runs inside the key press, so the
  // read-back is shown when it returns), and to that value confirmed by a read of the unit.
  std::vector<double> shown;
  std::vector<double> confirmed;
  int wrong = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int value = kFirstValue + round;
    edit.selectAll();
    QTest::keyClicks(&edit, QString::number(value));
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&edit, Qt::Key_Return);
    shown.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    std::int32_t held = -1;
    store.link.Read(datastore::kParamChangeOverDelay, &held, sizeof held);
    confirmed.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    if (edit.text() != QString::number(value) || held != value) ++wrong;
  }

  std::printf(
      "apply_enter_bench: %d rounds of Enter in an edit of data code %d against ecusim at "
      "%d baud on %s\n",
      kRounds, datastore::kParamChangeOverDelay, kBaudRate, qPrintable(unit.Device()));
  PrintSpread("Enter to the read-back shown", shown);
  PrintSpread("... and read again from the unit", confirmed);
  std::printf("refused %d, shown or held other than typed %d\n", refused, wrong);

  return 0;
}
