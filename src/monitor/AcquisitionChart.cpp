/*
 * Builds the chart dialog from the file and runs it modally only if the file loaded.
 */
#include "monitor/AcquisitionChart.h"

#include "monitor/GraficoDrt.h"
#include "windowkit/WindowServices.h"

void ShowAcquisitionChart(const WindowServices& services, QWidget* owner, const QString& path) {
  TFormGraficoDrt chart(services.Translator(), services.dialogs, path, owner);
  if (chart.Loaded()) chart.exec();
}
