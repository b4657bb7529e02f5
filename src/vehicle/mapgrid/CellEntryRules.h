#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <optional>

#include "vehicle/mapgrid/MapModification.h"

// The rules of the cell dialog's number field, without the dialog.
namespace vehicle {

struct CellEntryState {
  QString text;
  int selectionStart = 0;  // the caret when nothing is selected
  int selectionLength = 0;
};

// What a typed character puts into the field: digits as they are; a minus sign only at the
// start of a text without one (or whose selection holds it); the thousands separator and the
// decimal separator as the decimal separator, in real mode only and only once; nothing else.
std::optional<QChar> FilterCellKey(const CellEntryState& state, QChar key, bool realMode,
                                   const QLocale& locale = QLocale());

// The field's number when the dialog closes: 0 when the text is not one.
int WholeOfEntry(const QString& text);
double RealOfEntry(const QString& text, const QLocale& locale = QLocale());

// The number the dialog proposes for a cell showing `cellValue`: the one that leaves the cell as
// it is in `mode`, so that OK without typing changes nothing: the cell's own value for an
// absolute entry, 0 for an offset or a percentage.
double NeutralEntry(CellChange mode, double cellValue);

// How the dialog shows a proposed number.
QString WholeEntryText(int value);
QString RealEntryText(double value, const QLocale& locale = QLocale());

}  // namespace vehicle
