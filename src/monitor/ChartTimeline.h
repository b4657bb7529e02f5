#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The X axis of a chart: each sample's time in seconds (TEMPO x 0.001) in ascending order.
// Files the tool writes are already in order; a hand-edited file whose times go back is put in
// order once here (ties keep their file order), as the chart draws every trace in ascending X.
// Points are addressed by their place in that order; Row() gives the file row behind one.
class ChartTimeline {
 public:
  ChartTimeline() = default;
  explicit ChartTimeline(std::span<const float> tempoMs);

  std::size_t Size() const { return seconds_.size(); }
  double X(std::size_t point) const { return seconds_[point]; }
  std::span<const double> Seconds() const { return seconds_; }
  std::size_t Row(std::size_t point) const {
    return rows_.empty() ? point : static_cast<std::size_t>(rows_[point]);
  }
  // False when the file's times were not ascending and had to be put in order.
  bool FileWasInOrder() const { return rows_.empty(); }

  // Points [first, last) whose X lies in [from, to], widened by one point on each side (where
  // there is one) so that lines run on to the edges of the range.
  struct Range {
    std::size_t first = 0;
    std::size_t last = 0;
  };
  Range Visible(double from, double to) const;
  // The last point whose X is at or before `x`; nothing when every point lies after it.
  std::optional<std::size_t> AtOrBefore(double x) const;

 private:
  std::vector<double> seconds_;
  std::vector<std::uint32_t> rows_;  // empty while the file was in order
};
