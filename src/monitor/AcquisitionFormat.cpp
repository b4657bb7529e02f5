/*
 * Writes the pieces of an acquisition file in the layout its reader parses: the locale start
 * stamp, the two header lines and each sample field.
 */
#include "monitor/AcquisitionFormat.h"

#include <charconv>

namespace AcquisitionFormat {

QByteArray StartStamp(const QDateTime& start, const QLocale& locale) {
  return (locale.toString(start.date(), QLocale::LongFormat) + u' ' +
          locale.toString(start.time(), QLocale::LongFormat))
      .toLocal8Bit();
}

QByteArray Header(int probes, const QByteArray& startStamp) {
  QByteArray header =
      "Ver. 1 " + QByteArray::number(probes) + " real time data VIR4400, " + startStamp + '\n';
  // Tabs go only between titles, none leading or trailing, and no LF ends the title line.
  for (int column = 0; column < ColumnCount(probes); ++column) {
    if (column > 0) header += '\t';
    header += kTitles[static_cast<std::size_t>(column)];
  }
  return header;
}

QByteArray FormatInteger(std::int64_t value) {
  return QByteArray::number(value);
}

QByteArray FormatReal(double value) {
  char text[32];
  // 32 bytes hold any double in general form at precision 6, and result.ptr marks where the
  // written text ends.
  const auto result =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 6);
  return QByteArray(text, static_cast<qsizetype>(result.ptr - text));
}

}  // namespace AcquisitionFormat
