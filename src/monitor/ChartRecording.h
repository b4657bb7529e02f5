#pragma once

#include <QString>
#include <array>
#include <bitset>

#include "monitor/AcquisitionReader.h"
#include "monitor/ChartTraces.h"
#include "monitor/TraceSummary.h"

// An acquisition file loaded for the chart: its columns, the timeline and each trace's extent.
class ChartRecording {
 public:
  struct Extent {
    double low = 0;
    double high = 0;
    bool empty = true;
  };
  // The axis ranges that show every point of the traces shown.
  struct Ranges {
    Extent x;
    Extent y;
  };

  explicit ChartRecording(AcquisitionData data);

  AcquisitionData::Status Status() const { return data_.status; }
  // The file's last line stopped part-way and was left out.
  bool EndCut() const { return data_.endCut; }
  int Probes() const { return data_.probes; }
  std::size_t SampleCount() const { return data_.sampleCount; }
  const ChartTimeline& Timeline() const { return timeline_; }
  // How many of kChartTraces the chart keeps for this file.
  int TraceCount() const { return ChartTracesKept(data_.probes); }
  // Trace `index` < TraceCount(); a trace without points has an empty column.
  TraceSource Trace(int index) const;
  Ranges AutomaticRanges(const std::bitset<kChartTraceCount>& shown) const;

 private:
  AcquisitionData data_;
  ChartTimeline timeline_;
  std::array<Extent, kChartTraceCount> extents_;
};
