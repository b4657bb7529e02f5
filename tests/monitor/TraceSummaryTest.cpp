#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "monitor/CursorReadout.h"
#include "monitor/TraceSummary.h"

namespace {

// A trace of `values`, one sample per second (TEMPO 0, 1000, 2000 ...).
struct Fixture {
  explicit Fixture(std::vector<float> values, std::vector<float> tempo = {})
      : y(std::move(values)), ms(std::move(tempo)) {
    if (ms.empty()) {
      for (std::size_t i = 0; i < y.size(); ++i) ms.push_back(static_cast<float>(i * 1000));
    }
    timeline = ChartTimeline(ms);
  }
  TraceSource Trace(double scale = 1.0) const { return {timeline, y, scale}; }

  std::vector<float> y;
  std::vector<float> ms;
  ChartTimeline timeline;
};

bool AscendingX(const QList<QPointF>& points) {
  return std::is_sorted(points.begin(), points.end(),
                        [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
}

TEST(TraceSummary, FewPointsComeBackWholeAndScaled) {
  const Fixture f({1, 2, 3});
  const QList<QPointF> points = SummariseTrace(f.Trace(0.5), 0, 2, 800);
  EXPECT_EQ(points, (QList<QPointF>{{0, 0.5}, {1, 1}, {2, 1.5}}));
}

TEST(TraceSummary, EmptySinglePointAndNoPixels) {
  EXPECT_TRUE(SummariseTrace(Fixture({}).Trace(), 0, 10, 800).isEmpty());
  EXPECT_EQ(SummariseTrace(Fixture({7}).Trace(), 0, 10, 800), (QList<QPointF>{{0, 7}}));
  EXPECT_TRUE(SummariseTrace(Fixture({1, 2}).Trace(), 0, 10, 0).isEmpty());
}

// A zoom between two samples still draws the line joining them; a zoom keeps one point beyond
// each edge so that the lines reach the edges.
TEST(TraceSummary, RangeKeepsOneNeighbourOnEachSide) {
  std::vector<float> values(100);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i);
  const Fixture f(values);
  const QList<QPointF> between = SummariseTrace(f.Trace(), 10.2, 10.8, 800);
  EXPECT_EQ(between, (QList<QPointF>{{10, 10}, {11, 11}}));
  const QList<QPointF> zoomed = SummariseTrace(f.Trace(), 10, 20, 800);
  ASSERT_EQ(zoomed.size(), 13);
  EXPECT_EQ(zoomed.front(), QPointF(9, 9));
  EXPECT_EQ(zoomed.back(), QPointF(21, 21));
  EXPECT_EQ(SummariseTrace(f.Trace(), 0, 99, 800).size(), 100);
}

TEST(TraceSummary, LongTraceIsBoundedAndKeepsOneSampleSpikes) {
  // 100,000 samples 100 ms apart (the times stay exact as the reader's floats).
  std::vector<float> values(100000, 1.0F);
  std::vector<float> ms(values.size());
  for (std::size_t i = 0; i < ms.size(); ++i) ms[i] = static_cast<float>(i * 100);
  values[54321] = 9.0F;
  values[94321] = -9.0F;
  const Fixture f(values, ms);
  const int pixels = 500;
  const QList<QPointF> points = SummariseTrace(f.Trace(), 0, 9999.9, pixels);
  EXPECT_LE(points.size(), pixels * 4 + 2);
  EXPECT_TRUE(AscendingX(points));
  EXPECT_TRUE(points.contains(QPointF(5432.1, 9)));
  EXPECT_TRUE(points.contains(QPointF(9432.1, -9)));
  EXPECT_EQ(points.front(), QPointF(0, 1));
  EXPECT_EQ(points.back(), QPointF(9999.9, 1));

  // Zoomed onto a part: bounded again, edges still reached, the spike inside still there.
  const QList<QPointF> part = SummariseTrace(f.Trace(), 5000, 6000, pixels);
  EXPECT_LE(part.size(), pixels * 4 + 4);
  EXPECT_EQ(part.front(), QPointF(4999.9, 1));
  EXPECT_EQ(part.back(), QPointF(6000.1, 1));
  EXPECT_TRUE(part.contains(QPointF(5432.1, 9)));
}

TEST(TraceSummary, ValuesThatAreNotNumbersAreLeftOut) {
  const Fixture f({1, NAN, 3, INFINITY});
  EXPECT_EQ(SummariseTrace(f.Trace(), 0, 3, 800), (QList<QPointF>{{0, 1}, {2, 3}}));
}

// A hand-edited file whose times go back is drawn in ascending time, each value with its own time.
TEST(TraceSummary, TimesOutOfOrderAreDrawnInOrder) {
  const Fixture f({10, 30, 20, 40}, {0, 3000, 2000, 1000});
  EXPECT_FALSE(f.timeline.FileWasInOrder());
  EXPECT_EQ(SummariseTrace(f.Trace(), 0, 3, 800),
            (QList<QPointF>{{0, 10}, {1, 40}, {2, 20}, {3, 30}}));

  std::vector<float> values(100000);
  std::vector<float> ms(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    ms[i] = static_cast<float>((i * 7919) % values.size());  // every time once, shuffled
    values[i] = ms[i] == 500 ? 99.0F : 0.0F;
  }
  const Fixture shuffled(values, ms);
  const QList<QPointF> points = SummariseTrace(shuffled.Trace(), 0, 99.999, 300);
  EXPECT_LE(points.size(), 300 * 4 + 2);
  EXPECT_TRUE(AscendingX(points));
  EXPECT_TRUE(points.contains(QPointF(0.5, 99)));
}

TEST(CursorReadout, CursorsReadTheSampleAtOrBeforeThem) {
  const Fixture f({10, 20, 35, 50}, {0, 1000, 2000, 3000});
  const TraceSource trace = f.Trace(2.0);
  const struct {
    double a;
    double b;
    const char* timeA;
    const char* valueA;
    const char* valueB;
    const char* difference;
    const char* timeDifference;
  } cases[] = {
      {1.0, 2.999, "1", "40", "70", "30", "1"},  // on a sample / just before the next
      {2.5, 0.2, "2", "70", "20", "-50", "-2"},  // B before A
      {-0.5, 9.0, "-", "-", "100", "-", "-"},    // A left of the first sample
  };
  for (const auto& c : cases) {
    const CursorPoint a = f.timeline.AtOrBefore(c.a);
    const CursorPoint b = f.timeline.AtOrBefore(c.b);
    const CursorReading time = ReadTime(f.timeline, a, b);
    const CursorReading value = ReadTrace(trace, a, b);
    EXPECT_EQ(FormatReading(time.atA), QString::fromUtf8(c.timeA)) << c.a;
    EXPECT_EQ(FormatReading(value.atA), QString::fromUtf8(c.valueA)) << c.a;
    EXPECT_EQ(FormatReading(value.atB), QString::fromUtf8(c.valueB)) << c.b;
    EXPECT_EQ(FormatReading(value.Difference()), QString::fromUtf8(c.difference)) << c.a;
    EXPECT_EQ(FormatReading(time.Difference()), QString::fromUtf8(c.timeDifference)) << c.a;
  }
  // Float noise does not show in a difference: 1.09 - 1.086 reads 0.004, not 0.00400007.
  const Fixture pressure({1.086F, 1.09F, 1199.8F, 2399.8F});
  const CursorReading close = ReadTrace(pressure.Trace(), 0, 1);
  EXPECT_EQ(FormatReading(close.Difference()), QStringLiteral("0.004"));
  EXPECT_EQ(FormatReading(ReadTrace(pressure.Trace(), 2, 3).Difference()), QStringLiteral("1200"));

  // A trace without points reads nothing anywhere.
  const TraceSource empty{f.timeline, {}, 1.0};
  EXPECT_FALSE(ReadTrace(empty, 0, 1).atA);
}

}  // namespace
