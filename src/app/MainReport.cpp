// File > Installation report: the report of the work, printed or saved as PDF.

#include <QDateTime>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

#include "app/Main.h"
#include "l10n/TextIds.h"
#include "persistence/UnitRecords.h"
#include "platform/Dialogs.h"
#include "records/InstallationReport.h"
#include "records/InstallationReportPrint.h"

void TFormMain::ActionRapportoExecute() {
  std::optional<records::InstallationReportContent> content;
  {
    // The faults and the injector type are read from the unit.
    const BusyCursorGuard busy;
    content = records::BuildInstallationReport(
        services_.data,
        records_ ? records::RecordsForReport(*records_, services_.data) : records::ReportRecords{},
        QDateTime::currentDateTime());
  }
  QPrinter printer;
  printer.setDocName(content->title);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(content->title);
  if (dialog.exec() != QDialog::Accepted || records::PrintInstallationReport(*content, printer))
    return;
  const QString target =
      printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  services_.dialogs.ShowMessage(Text(kTextCannotSaveFile) + QLatin1Char('\n') + target,
                                content->title, MessageIcon::Error);
}
