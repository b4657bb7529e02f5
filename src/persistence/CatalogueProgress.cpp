/*
 * Counts the progress steps catalogue entries add to a run, and turns a step counter into the
 * percentage a progress message carries.
 */
#include "persistence/CatalogueProgress.h"

#include "contracts/DataCodeLayout.h"

namespace persistence {

namespace {
constexpr int kDoubleFlag = 0x200;
}  // namespace

int CodeWeight(int code) {
  // Only whole-vector codes count their elements; any other code counts as one. The flag doubles
  // the count, so a whole vector of 12 with the flag weighs 24.
  const int count = datacode::IsWholeVector(code) ? datacode::CountOf(code) : 1;
  return count * ((code & kDoubleFlag) ? 2 : 1);
}

int EntryProgress(const CatalogueEntry& entry, int lastKMapRow) {
  // K-map-sized entries take their rows from the run: lastKMapRow 5 gives 6 rows.
  const int rows = entry.size == EntrySize::KMapRowsPlusOne ? lastKMapRow + 1 : entry.rows;
  switch (entry.progress) {
    case ProgressStep::Nothing:
      return 0;
    case ProgressStep::FixedCode:
      return CodeWeight(entry.progressCode);
    case ProgressStep::FixedPerRow:
      return CodeWeight(entry.progressCode) * rows;
    case ProgressStep::TransferCode:
      // The entry's own code is counted once, or once per row for a matrix.
      return CodeWeight(entry.code) * (entry.shape == KeyShape::Matrix ? rows : 1);
  }
  return 0;
}

unsigned ProgressPercent(int counter, int stepCount) {
  constexpr unsigned kComplete = 100;
  if (counter <= 0 || stepCount <= 0) return 0;
  // Unsigned arithmetic: 450 of 900 steps gives 50.
  const unsigned percent =
      static_cast<unsigned>(counter) * kComplete / static_cast<unsigned>(stepCount);
  return percent < kComplete ? percent : kComplete;
}

}  // namespace persistence
