#pragma once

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
