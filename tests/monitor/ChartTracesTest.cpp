/*
 * Checks the parts of the chart that need no window. ChartCaption builds a title from a file name.
 * ChartRecording maps the columns of parsed AcquisitionData to scaled traces and a time line,
 * keeps traces according to the probe count, and works out automatic ranges for the shown traces.
 * The kChartTraces table holds colours and title suffixes, and NiceTickStep picks axis steps.
 */
#include <gtest/gtest.h>

#include "monitor/AcquisitionReader.h"
#include "monitor/ChartAxisTicks.h"
#include "monitor/ChartRecording.h"

namespace {

// Dots in folder names do not count, and a name that has no dot, or starts with one, leaves an
// empty part after the dash.
TEST(ChartCaption, FileNameWithoutFolderCutBeforeItsFirstDot) {
  const struct {
    const char* path;
    const char* caption;
  } cases[] = {
      {"/home/u/prove/giro.1.txt", "Grafico - giro"},
      {"giro.txt", "Grafico - giro"},
      {"/home/u/dir.with.dots/giro", "Grafico - "},  // no dot in the name itself
      {"/home/u/.nascosto", "Grafico - "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChartCaption(QStringLiteral("Grafico"), QString::fromUtf8(c.path)),
              QString::fromUtf8(c.caption))
        << c.path;
  }
}

// Every trace reads its own column with its own scale: one sample whose columns all differ.
TEST(ChartRecording, EachTraceReadsItsColumnScaled) {
  // One sample, so each trace has one point: trace i reads column i + 1.
  const ChartRecording recording(
      ParseAcquisition("Ver. 1 2 real time data\nTITLES\n"
                       "1500\t2500\t0.45\t3.5\t4.25\t1.2\t45\t38\t0.62\t3.75\t4.5"));
  ASSERT_EQ(recording.Status(), AcquisitionData::Status::Loaded);
  // Rpm is divided by 1000 (2500 gives 2.5), and columns 6 and 7 by 10 (45 gives 4.5, 38 gives
  // 3.8); every other column is drawn as read.
  const double expected[kChartTraceCount] = {2.5, 0.45, 3.5, 4.25, 1.2, 4.5, 3.8, 0.62, 3.75, 4.5};
  ASSERT_EQ(recording.TraceCount(), kChartTraceCount);
  for (int i = 0; i < kChartTraceCount; ++i) {
    const TraceSource trace = recording.Trace(i);
    ASSERT_EQ(trace.column.size(), 1U) << i;
    EXPECT_NEAR(trace.Y(0), expected[i], 1e-6) << i;
  }
  // Time is divided by 1000 as well: 1500 gives 1.5 seconds.
  EXPECT_DOUBLE_EQ(recording.Timeline().X(0), 1.5);
}

TEST(ChartTraces, PressureIsLightYellowAndTitlesCarryTheirScale) {
  EXPECT_EQ(kChartTraces[4].rgb, 0xFFFF80U);  // red FF, green FF, blue 80
  EXPECT_STREQ(kChartTraces[0].suffix, " x 1000");
  EXPECT_STREQ(kChartTraces[5].suffix, " x 10");
  EXPECT_STREQ(kChartTraces[6].suffix, " x 10");
}

// One probe drops the second probe's traces; a count of 3 keeps them but leaves them empty.
TEST(ChartRecording, ProbeCountDecidesTracesKeptAndFilled) {
  const struct {
    const char* text;
    int kept;
    int filled;
  } cases[] = {
      {"Ver. 1 1 x\nT\n0\t800\t0.4\t3\t4\t1.1\t40\t30", 7, 7},
      {"Ver. 1 2 x\nT\n0\t800\t0.4\t3\t4\t1.1\t40\t30\t0.5\t3\t4", 10, 10},
      {"Ver. 1 3 x\nT\n0\t800\t0.4\t3\t4\t1.1\t40\t30\t0.5\t3\t4", 10, 7},
  };
  for (const auto& c : cases) {
    const ChartRecording recording(ParseAcquisition(c.text));
    ASSERT_EQ(recording.Status(), AcquisitionData::Status::Loaded) << c.text;
    EXPECT_EQ(recording.TraceCount(), c.kept) << c.text;
    int filled = 0;
    // A kept trace with an empty column counts as kept but not filled.
    for (int i = 0; i < recording.TraceCount(); ++i) filled += !recording.Trace(i).column.empty();
    EXPECT_EQ(filled, c.filled) << c.text;
  }
}

TEST(ChartRecording, AutomaticRangesCoverTheShownTracesOnly) {
  // The times 1000 and 5000 become x 1 to 5.
  const ChartRecording recording(ParseAcquisition(
      "Ver. 1 1 x\nT\n1000\t800\t0.4\t3\t4\t1.1\t40\t30\n5000\t3000\t0.8\t6\t7\t1.3\t80\t35"));
  std::bitset<kChartTraceCount> shown;
  shown.set(1);  // lambda alone
  ChartRecording::Ranges ranges = recording.AutomaticRanges(shown);
  EXPECT_DOUBLE_EQ(ranges.x.low, 1.0);
  EXPECT_DOUBLE_EQ(ranges.x.high, 5.0);
  EXPECT_NEAR(ranges.y.low, 0.4, 1e-6);
  EXPECT_NEAR(ranges.y.high, 0.8, 1e-6);
  // Trace 5 reads column 6, where 40 and 80 become 4 and 8, so adding it raises only the top of y.
  shown.set(5);  // reducer temperature x 10: 4 ... 8
  ranges = recording.AutomaticRanges(shown);
  EXPECT_NEAR(ranges.y.high, 8.0, 1e-6);
  // With no trace shown the y range is marked empty.
  EXPECT_TRUE(recording.AutomaticRanges({}).y.empty);
}

TEST(ChartAxisTicks, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double span;
    int ticks;
    double step;
  } cases[] = {
      {599.8, 8, 100}, {10, 5, 2},          {0.37, 6, 0.1}, {3600, 10, 500},
      {1, 10, 0.1},    {200000, 0, 200000},  // no room yet: one step, not one per second
      {0, 5, 1},       {-3, 5, 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(NiceTickStep(c.span, c.ticks), c.step) << c.span << " / " << c.ticks;
  }
}

}  // namespace
