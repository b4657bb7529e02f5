#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "monitor/TraceSummary.h"

// What the chart's two cursors A and B read. A cursor put at X stands on the last sample at or
// before X (ChartTimeline::AtOrBefore): the values shown are always ones the file holds, never
// interpolated; a cursor left of the first sample reads nothing.
struct CursorReading {
  std::optional<double> atA;
  std::optional<double> atB;
  // B - A, when both read something, to the 6 significant digits of the larger of the two.
  std::optional<double> Difference() const;
};

using CursorPoint = std::optional<std::size_t>;

// The times in seconds of the samples the cursors stand on.
CursorReading ReadTime(const ChartTimeline& timeline, CursorPoint a, CursorPoint b);
// A trace's values there; a trace without points reads nothing.
CursorReading ReadTrace(const TraceSource& trace, CursorPoint a, CursorPoint b);

// A read value as the chart shows it (6 significant digits); nothing as "-".
QString FormatReading(std::optional<double> value);

// How the cursor table shows a column: the value the file holds (a drawn value divided by the
// trace's drawing scale) in its unit, to the unit's decimals.
struct ReadingFormat {
  double scale = 1.0;
  int decimals = 2;
  QString unit;
  QLocale locale;
};
// "835 rpm", "7,80 ms"; nothing as "-".
QString FormatReading(std::optional<double> value, const ReadingFormat& format);
