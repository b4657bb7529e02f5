#pragma once

#include "records/InstallationReport.h"

class QPagedPaintDevice;
class QPrinter;

namespace records {

// The report is never longer than this: what does not fit is counted in a closing line.
inline constexpr int kReportMaxPages = 2;

// Lays the report out on the device's pages (its page size, 15 mm margins); the number of pages
// drawn, 0 when the device could not be painted on.
int DrawInstallationReport(const InstallationReportContent& content, QPagedPaintDevice& device);

// Prints the report once per copy asked for (the printer itself is told one copy, as the chart
// does, so that no copy is made twice). False when nothing could be printed (the printer or the
// PDF file refused).
bool PrintInstallationReport(const InstallationReportContent& content, QPrinter& printer);

}  // namespace records
