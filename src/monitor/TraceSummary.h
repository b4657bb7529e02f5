#pragma once

#include <QList>
#include <QPointF>
#include <span>

#include "monitor/ChartTimeline.h"

// One trace as the chart draws it: its file column, scaled, against the chart's timeline.
struct TraceSource {
  const ChartTimeline& timeline;
  std::span<const float> column;  // one value per file row; empty for a trace without points
  double scale = 1.0;

  double Y(std::size_t point) const { return column[timeline.Row(point)] * scale; }
};

// The points that draw `trace` over X in [from, to] on a plot `pixels` columns wide without losing
// what a full drawing shows: per pixel column the first, lowest, highest and last point, in draw
// order, so a one-sample spike stays visible. A range holding no more points than four per pixel
// column comes back whole. One point on each side of the range is kept so that lines reach its
// edges. Values that are not finite (a hand-edited "nan") are left out.
QList<QPointF> SummariseTrace(const TraceSource& trace, double from, double to, int pixels);
