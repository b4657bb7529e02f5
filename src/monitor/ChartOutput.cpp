/*
 * Draws a chart view into a PNG, a PDF or a printer. The file savers go through QSaveFile and
 * commit only after drawing succeeded. Paged output shares RenderPages, which fits the view into
 * each page.
 */
#include "monitor/ChartOutput.h"

#include <QChartView>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QSaveFile>

namespace {

// Draws the view fitted into the device's page, keeping its proportions; false when the device
// could not be painted on.
bool RenderPages(QChartView& view, QPagedPaintDevice& device, int pages) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !device.newPage()) return false;
    // Maps the view's visible area onto the whole page viewport, keeping its proportions.
    view.render(&painter, QRectF(painter.viewport()), view.viewport()->rect(), Qt::KeepAspectRatio);
  }
  return painter.end();
}

}  // namespace

bool SaveChartPng(QChartView& view, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // grab() takes the widget's pixels as shown; the commit happens only when the PNG was encoded.
  return view.grab().save(&file, "PNG") && file.commit();
}

bool SaveChartPdf(QChartView& view, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&file);
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setCreator(QStringLiteral("Chart"));
    if (!RenderPages(view, writer, 1)) {
      file.cancelWriting();
      return false;
    }
  }
  return file.commit();
}

void PrintChart(QChartView& view, QPrinter& printer) {
  // A copy count below one still prints one page.
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  printer.setPageOrientation(QPageLayout::Landscape);
  RenderPages(view, printer, copies);
}
