#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "persistence/UnitRecords.h"

class TStreamDati;

// What the installation report says, in the current language, without any drawing: titled
// sections of label and value rows, free lines, and tables (the k-map, the journal).
namespace records {

struct ReportRow {
  QString label;
  QString value;
};

// A grid of texts; `columnHeads` and `rowHeads` may be empty.
struct ReportTable {
  QString corner;
  QStringList columnHeads;
  QStringList rowHeads;
  std::vector<QStringList> cells;  // one list per row
};

struct ReportSection {
  QString title;
  std::vector<ReportRow> rows;
  QStringList lines;
  std::optional<ReportTable> table;
};

struct InstallationReportContent {
  QString title;
  QString printedOn;  // "Printed on <date>"
  std::vector<ReportSection> sections;
  // Formats the drawing needs: "Page %1 of %2", "... and %1 more lines".
  QString pageFormat;
  QString moreLinesFormat;
};

// What the records hold of this run that the report shows.
struct ReportRecords {
  QStringList journal;  // tab-separated: time, what, "old → new", result
  std::optional<UnitRecords::Calibration> calibration;
};

ReportRecords RecordsForReport(const UnitRecords& records, const TStreamDati& data);

// Reads the data store (the unit's faults and injector type from the unit, when the link is up)
// and builds the report as of `now`.
InstallationReportContent BuildInstallationReport(TStreamDati& data, const ReportRecords& records,
                                                  const QDateTime& now);

}  // namespace records
