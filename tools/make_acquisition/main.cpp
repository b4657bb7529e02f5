// Writes a made-up acquisition file of N samples with two probes, for trying the chart:
//
//   ecu-make-acquisition N FILE

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "SyntheticAcquisition.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  bool ok = false;
  const qulonglong samples = args.size() == 3 ? args[1].toULongLong(&ok) : 0;
  if (!ok) {
    std::fprintf(stderr, "usage: ecu-make-acquisition N FILE\n");
    return 2;
  }
  if (!WriteSyntheticAcquisition(args[2], samples)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
