#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The chart's ten line traces in their fixed order, each drawn from one column of an acquisition
// file (AcquisitionFormat::kTitles), scaled, in its own colour.
struct ChartTrace {
  int titleText;       // text number of the title
  const char* suffix;  // appended to the title after translation
  int column;          // source column in the file
  double scale;        // Y = column value x scale
  std::uint32_t rgb;   // 0xRRGGBB
  bool secondProbe;    // drawn from the second probe's columns
  int unitText;        // text number of the unit the cursor table shows the file's value in
  int decimals;        // and its decimals there
};

inline constexpr int kChartTraceCount = 10;
extern const std::array<ChartTrace, kChartTraceCount> kChartTraces;

// How many traces a file of `probes` probes keeps: one probe drops the second probe's three
// traces; any other count keeps all ten.
int ChartTracesKept(int probes);
// Whether trace `index` receives points: only exactly two probes fill the second probe's traces
// (a count of 3 reads eleven columns but leaves them empty).
bool ChartTraceFilled(int index, int probes);

// The window caption for an acquisition file: `caption`, " - " and the file's name without its
// folder, cut before its first "." (a name without "." gives an empty part).
QString ChartCaption(const QString& caption, const QString& path);
