/*
 * Turns the file's ms times into ascending seconds. When the times are out of order, it keeps
 * rows_ to map each sorted point back to its file row. Visible and AtOrBefore binary-search the
 * sorted seconds, so both rely on the ordering done here.
 */
#include "monitor/ChartTimeline.h"

#include <algorithm>
#include <numeric>

namespace {
constexpr double kSecondsPerMs = 0.001;
}

ChartTimeline::ChartTimeline(std::span<const float> tempoMs) : seconds_(tempoMs.size()) {
  std::transform(tempoMs.begin(), tempoMs.end(), seconds_.begin(),
                 [](float ms) { return ms * kSecondsPerMs; });
  // A file already in order keeps rows_ empty, so Row() returns the point itself.
  if (std::is_sorted(seconds_.begin(), seconds_.end())) return;
  rows_.resize(seconds_.size());
  std::iota(rows_.begin(), rows_.end(), 0U);
  // Rows numbered from 0 are sorted by time; stable_sort keeps ties in file order.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return seconds_[a] < seconds_[b]; });
  std::vector<double> ordered(seconds_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) ordered[i] = seconds_[rows_[i]];
  seconds_ = std::move(ordered);
}

ChartTimeline::Range ChartTimeline::Visible(double from, double to) const {
  if (seconds_.empty() || to < from) return {};
  // E.g. seconds {0,1,2,3}, from 1.5 to 2.5: first 2 and last 3, widened to [1,4).
  auto first = std::lower_bound(seconds_.begin(), seconds_.end(), from);
  auto last = std::upper_bound(first, seconds_.end(), to);
  if (first != seconds_.begin()) --first;
  if (last != seconds_.end()) ++last;
  return {static_cast<std::size_t>(first - seconds_.begin()),
          static_cast<std::size_t>(last - seconds_.begin())};
}

std::optional<std::size_t> ChartTimeline::AtOrBefore(double x) const {
  // E.g. seconds {0,1,2}, x 1.5 gives point 1; x below 0 gives nothing.
  const auto after = std::upper_bound(seconds_.begin(), seconds_.end(), x);
  if (after == seconds_.begin()) return std::nullopt;
  return static_cast<std::size_t>(after - seconds_.begin()) - 1;
}
