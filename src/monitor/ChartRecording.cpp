/*
 * Holds a loaded acquisition file for the chart. The constructor builds the timeline from the
 * first column and computes each kept trace's extent once. Trace pairs a column with the timeline
 * and its scale. AutomaticRanges joins the X span with the extents of the traces shown.
 */
#include "monitor/ChartRecording.h"

#include <algorithm>
#include <cmath>

namespace {

// The first value widened into sets both ends; later ones only push them out.
void Widen(ChartRecording::Extent& extent, double low, double high) {
  if (extent.empty) {
    extent = {low, high, false};
  } else {
    extent.low = std::min(extent.low, low);
    extent.high = std::max(extent.high, high);
  }
}

ChartRecording::Extent ExtentOf(std::span<const float> values, double scale) {
  ChartRecording::Extent extent;
  for (const float value : values) {
    // Non-finite values are skipped, so a column of only NaN keeps an empty extent.
    if (std::isfinite(value)) Widen(extent, value * scale, value * scale);
  }
  if (!extent.empty && scale < 0) std::swap(extent.low, extent.high);
  return extent;
}

}  // namespace

ChartRecording::ChartRecording(AcquisitionData data) : data_(std::move(data)) {
  // A file that failed to load, or has no columns, leaves an empty timeline and every extent
  // empty.
  if (data_.status != AcquisitionData::Status::Loaded || data_.columns.empty()) return;
  // The first column holds the times in ms.
  timeline_ = ChartTimeline(data_.columns.front());
  for (int i = 0; i < TraceCount(); ++i) {
    const TraceSource trace = Trace(i);
    extents_[static_cast<std::size_t>(i)] = ExtentOf(trace.column, trace.scale);
  }
}

TraceSource ChartRecording::Trace(int index) const {
  const ChartTrace& trace = kChartTraces[static_cast<std::size_t>(index)];
  const auto column = static_cast<std::size_t>(trace.column);
  // A second-probe trace of a file that does not fill it, or a column past the file's, keeps the
  // timeline but has no points.
  if (!ChartTraceFilled(index, data_.probes) || column >= data_.columns.size()) {
    return {timeline_, {}, trace.scale};
  }
  return {timeline_, data_.columns[column], trace.scale};
}

ChartRecording::Ranges ChartRecording::AutomaticRanges(
    const std::bitset<kChartTraceCount>& shown) const {
  Ranges ranges;
  if (timeline_.Size() > 0) {
    // The timeline is ascending, so its first and last points bound X.
    ranges.x = {timeline_.X(0), timeline_.X(timeline_.Size() - 1), false};
  }
  for (int i = 0; i < TraceCount(); ++i) {
    const Extent& extent = extents_[static_cast<std::size_t>(i)];
    // Hidden traces and traces without points are left out; with none left, y stays empty.
    if (shown[static_cast<std::size_t>(i)] && !extent.empty)
      Widen(ranges.y, extent.low, extent.high);
  }
  return ranges;
}
